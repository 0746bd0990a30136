/*
 * Renders a recipe as one channel of float samples, by adding up sine partials and filtered noise.
 * Each layer in turn is mixed into one shared buffer that grows as needed: its notation becomes a
 * tune, each distinct note is rendered once, and the copies are added where they start. The order
 * at the end matters. Reverb is added before the loop is closed, so that its tail is folded in
 * too, and the level is set last, on the finished mix.
 */
#include "engine/art/Synthesizer.h"

#include <complex>

#include "engine/art/ArtSyntax.h"
#include "engine/core/Random.h"

namespace {

using Samples = std::vector<float>;
constexpr int kRate = 22050;
constexpr double kTurn = 2 * M_PI;
constexpr double kReverbTail = 1.2;

struct Partial {
    double ratio;
    double level;
    /// How many times faster than the note as a whole it dies away.
    double haste = 1;
};

struct Instrument {
    std::vector<Partial> partials;
    // Seconds of linear rise at the start. For a held instrument it also sets the fade at the end.
    double attack;
    /// Seconds that a struck note rings; 0 for one that is held as long as it is written.
    double ring;
    /// The level of the noise, filtered around the note's pitch, that goes with it.
    double breath = 0;
    // The widest swing of the pitch, as a share of it.
    double vibrato = 0;
    /// How far above its pitch the note begins, as a share of it.
    double bend = 0;
};

const Instrument& instrumentNamed(std::string_view name) {
    // Built on the first call and kept, so the returned reference stays valid. An instrument
    // without partials is noise alone.
    static const std::map<std::string_view, Instrument> instruments = {
        {"zither",
         {{{1, 1}, {2, 0.5, 1.4}, {3, 0.3, 2}, {4.01, 0.14, 3}, {5.02, 0.09, 5}, {7.05, 0.04, 9}},
          0.003,
          2.8,
          0,
          0.003}},
        {"flute", {{{1, 1}, {2, 0.2}, {3, 0.1}}, 0.09, 0, 0.12, 0.006, -0.02}},
        {"drone", {{{1, 1}, {1.004, 0.4}, {1.498, 0.45}, {2, 0.25}}, 0.9, 0}},
        {"horn", {{{1, 1}, {2, 0.7}, {3, 0.5}, {4, 0.28}, {5, 0.14}}, 0.04, 0, 0, 0.004, -0.04}},
        {"bell", {{{1, 1}, {2.76, 0.32, 2}, {5.4, 0.12, 4}}, 0.002, 1.4}},
        {"coin", {{{1, 1}, {1.51, 0.5}, {2.32, 0.5, 1.5}, {3.1, 0.25, 2}}, 0.001, 0.35}},
        {"wood", {{{1, 1}, {2.6, 0.35, 2}}, 0.001, 0.11, 0.3, 0, 0.15}},
        {"drum", {{{1, 1}, {1.6, 0.4, 2}, {2.3, 0.2, 3}}, 0.002, 0.55, 0.6, 0, 0.7}},
        {"gong", {{{1, 1}, {1.47, 0.6}, {2.09, 0.5, 1.3}, {2.56, 0.4, 1.5}, {3.9, 0.25, 2}}, 0.015, 2.6, 0.1, 0, 0.03}},
        {"crash", {{}, 0.002, 0.4, 3}},
        {"wind", {{}, 0.16, 0, 2}},
    };
    const auto found = instruments.find(name);
    if (found == instruments.end()) fail("unknown instrument \"%s\"", name);
    return found->second;
}

// Start and length are in beats, and the pitch is in semitones from the key, so neither depends on
// tempo or tuning.
struct Note {
    double start;
    double beats;
    int semitones;
};

// `beats` counts rests as well, since a repeat begins that far after the round before it.
struct Tune {
    std::vector<Note> notes;
    double beats = 0;
};

/// Reads numbered notation.
Tune readTune(std::string_view text) {
    constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11};
    Tune tune;
    for (const std::string& word : art::splitWords(text)) {
        if (word == "/") continue;
        // Each underscore halves the length: "5__" lasts a quarter of a beat.
        const double beats = std::pow(0.5, std::ranges::count(word, '_'));
        // The search starts at the second character; the first is judged by the branches below.
        if (word.find_first_not_of("_',", 1) != word.npos) fail("\"%s\" is not a note", word);
        if (word[0] >= '1' && word[0] <= '7') {
            const auto octaves = std::ranges::count(word, '\'') - std::ranges::count(word, ',');
            // With the scale above, "3'" gives 4 + 12 = 16 and "6," gives 9 - 12 = -3.
            tune.notes.push_back({tune.beats, beats, kScale[word[0] - '1'] + 12 * int(octaves)});
        } else if (word[0] == '-' && !tune.notes.empty()) {
            // A dash lengthens the last note, so "1 - -" is one note of three beats. With no note
            // before it, it ends up in the failure below.
            tune.notes.back().beats += beats;
        } else if (word[0] != '0') {
            fail("\"%s\" is not a note", word);
        }
        tune.beats += beats;
    }
    return tune;
}

void addPartial(Samples& samples, const Instrument& instrument, const Partial& partial, double pitch) {
    // The pitch moves slowly, so the oscillator is retuned only once a block.
    constexpr size_t kBlock = 32;
    constexpr double kVibratoRate = 5.2, kBendTime = 0.04, kDecay = 6;
    // Partials near half the sample rate would fold back as false lower tones, so those above
    // about 9922 Hz are left out.
    if (pitch * partial.ratio > kRate * 0.45) return;
    // The factor for one sample, chosen so that a partial with haste 1 has fallen to e^-6, about
    // 0.0025 of its level, when the ring ends. A held note keeps its level.
    const double damping = instrument.ring > 0 ? std::exp(-kDecay * partial.haste / (instrument.ring * kRate)) : 1;
    // A number turning in the complex plane, whose imaginary part is the sample. It starts on the
    // real axis, so the sine starts at 0.
    std::complex<double> phase = partial.level;
    for (size_t first = 0; first < samples.size(); first += kBlock) {
        const double time = double(first) / kRate;
        // The vibrato grows to its full width over the first half second.
        const double wobble = instrument.vibrato * std::min(1.0, time * 2) * std::sin(kTurn * kVibratoRate * time);
        const double frequency = pitch * partial.ratio * (1 + wobble + instrument.bend * std::exp(-time / kBendTime));
        // One multiplication by this both turns and shrinks the phase. The phase carries over from
        // block to block, so a new frequency causes no jump in the wave.
        const std::complex<double> step = std::polar(damping, kTurn * frequency / kRate);
        for (size_t i = first; i < std::min(first + kBlock, samples.size()); ++i, phase *= step)
            samples[i] += float(phase.imag());
    }
}

void addBreath(Samples& samples, const Instrument& instrument, double pitch) {
    Random random(static_cast<uint64_t>(pitch));
    // The share of the gap that each of two low-pass steps closes per sample: about 0.125 at 440
    // Hz. A higher note thus lets brighter noise through, and the cap keeps the share below 1.
    const double openness = std::min(0.9, kTurn * pitch / kRate);
    const double damping = instrument.ring > 0 ? std::exp(-7 / (instrument.ring * kRate)) : 1;
    double level = instrument.breath, smooth = 0, smoother = 0;
    for (float& sample : samples) {
        smooth += (random.real(-1, 1) - smooth) * openness;
        smoother += (smooth - smoother) * openness;
        sample += float(smoother * (level *= damping));
    }
}

Samples playNote(const Instrument& instrument, double pitch, double seconds) {
    const double release = instrument.ring > 0 ? instrument.ring / 4 : instrument.attack * 1.5;
    // A struck note ignores its written length. A held one runs half a release longer, so its fade
    // is centred on the written end: a flute note of 0.1 s takes 0.1 + 0.135 / 2 = 0.1675 s.
    Samples samples(size_t((instrument.ring > 0 ? instrument.ring : seconds + release / 2) * kRate));
    for (const Partial& partial : instrument.partials) addPartial(samples, instrument, partial, pitch);
    if (instrument.breath > 0) addBreath(samples, instrument, pitch);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *=
            float(std::min({1.0, i / (instrument.attack * kRate), (samples.size() - 1 - i) / (release * kRate)}));
    }
    return samples;
}

void playLayer(Samples& mix, const RecipeLayer& layer, const ArtParams& sound) {
    ArtParams params = layer.params;
    params.inherit(sound);
    const Instrument& instrument = instrumentNamed(layer.name);
    const Tune tune = readTune(params.text("notes", "1"));
    const double beat = params.number("beat", 0.1);
    const double key = params.number("key", 62) + 12 * params.number("octave");
    if (beat <= 0 || params.number("at") < 0) fail("a layer starts before the sound, or its beat is not above 0");
    std::map<std::pair<int, double>, Samples> played;
    Random touch;
    for (int round = 0; round < params.number("repeat", 1); ++round) {
        for (const Note& note : tune.notes) {
            // Struck notes differ only in pitch, so they share the length 0 in the key. Held ones
            // are kept apart by length too.
            Samples& samples = played[{note.semitones, instrument.ring > 0 ? 0 : note.beats}];
            // Empty means not rendered yet. Semitone 69 is 440 Hz and 12 semitones double it, so
            // the default key 62 gives about 293.7 Hz.
            if (samples.empty())
                samples = playNote(instrument, 440 * std::exp2((key + note.semitones - 69) / 12), note.beats * beat);
            // All three parts are in beats. With "at" 2, the second round of a 4-beat tune and a
            // note at 1, it starts at beat 7, which is 0.7 s at the default beat.
            const size_t start = size_t((params.number("at") + round * tune.beats + note.start) * beat * kRate);
            const float gain = float(params.number("gain", 1) * touch.real(0.82, 1));
            mix.resize(std::max(mix.size(), start + samples.size()));
            for (size_t i = 0; i < samples.size(); ++i) mix[start + i] += samples[i] * gain;
        }
    }
}

void addReverb(Samples& mix, double amount) {
    mix.resize(mix.size() + size_t(kReverbTail * kRate));
    // Every delay line must hear the sound without the echoes that the lines before it have
    // already added to the mix.
    const Samples dry = mix;
    for (const size_t delay : {1117, 1493, 1871, 2311}) {
        Samples line(delay);
        // A longer line repeats less often, so it has to lose more each time for all to fade
        // alike: to 0.002 after the tail's 1.2 s. That is about 0.77 for the shortest and 0.58 for
        // the longest.
        const float feedback = float(std::pow(0.002, delay / (kReverbTail * kRate)));
        float softened = 0;
        for (size_t i = 0, slot = 0; i < mix.size(); ++i, slot = slot + 1 == delay ? 0 : slot + 1) {
            // Smoothing inside the feedback makes high tones die away sooner with each echo. The
            // slot is read before it is overwritten, so it holds what went in `delay` samples ago.
            softened += (line[slot] - softened) * 0.55f;
            line[slot] = dry[i] + softened * feedback;
            mix[i] += softened * float(amount) / 2;
        }
    }
}

/// What rings on past the end is heard over the beginning, so that the loop has no seam.
void closeLoop(Samples& mix, size_t length) {
    // A length of 0 would also make the remainder below a division by zero.
    if (length == 0) fail("the loop is empty");
    for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    // A mix shorter than the loop is filled up with silence here.
    mix.resize(length);
}

}  // namespace

SoundSamples synthesize(const Recipe& sound) {
    return art::at(sound.origin, [&] {
        const ArtParams& params = sound.params;
        Samples mix;
        for (const RecipeLayer& layer : sound.layers) playLayer(mix, layer, params);
        if (params.has("reverb")) addReverb(mix, params.number("reverb"));
        if (params.has("loop"))
            closeLoop(mix, size_t(std::abs(params.number("loop")) * params.number("beat", 0.1) * kRate));
        // Not 0, so that a silent mix can be divided by it and stays silent.
        float peak = 1e-6f;
        for (const float sample : mix) peak = std::max(peak, std::abs(sample));
        // The loudest sample ends up at the volume, so the gains of the layers only set their
        // balance.
        const float factor = float(params.number("volume", 0.5)) / peak;
        for (float& sample : mix) sample *= factor;
        return SoundSamples{kRate, std::move(mix)};
    });
}
