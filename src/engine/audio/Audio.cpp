/*
 * Plays sounds through SDL_mixer and keeps a voice for each, so that ids and states work with or
 * without a device. `play` asks the mixer for the chunk of a path, which is cached after the first
 * request. A file is decoded at once, while a sound from the source leaves its voice waiting until
 * `made` starts it. Voices that have ended stay in the map until another one starts or they are
 * stopped, so every query first checks whether the voice is over.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/DeviceClock.h"
#include "engine/core/Findings.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/platform/Io.h"

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;
constexpr int kVoiceLimit = 32;
constexpr size_t kHistoryLength = 256;
// How long a voice without a channel counts as playing, unless it loops.
constexpr double kSilentSoundSeconds = 1;

// Maps 0.5 to 64 of SDL_mixer's 128. Negative volumes have to become 0, because Mix_Volume takes a
// negative one as a question and changes nothing.
int mixerVolume(double volume) {
    return volume > 0 ? int(std::min(volume, 1.0) * MIX_MAX_VOLUME) : 0;
}

// The steady clock, so that setting the device's date cannot end a silent voice early or keep it
// going.
double now() {
    return service<DeviceClock>().steady();
}

}  // namespace

/// The open device and the sounds decoded for it.
class Audio::Mixer {
public:
    // The order matters: channels stop before their chunks are freed, and chunks are freed while
    // the mixer is still open. Left to the member's own destructor, they would go only after it
    // had closed.
    ~Mixer() {
        Mix_HaltChannel(-1);
        sounds.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Null for a sound that cannot be had, which is tried and reported only once, and for one that is being made:
    /// what the source makes is made on the worker, and then `audio` is told, unless it is null, when it is made
    /// here and now.
    Mix_Chunk* load(std::string_view path, const Source& source, Audio* audio) {
        // The entry exists before loading is tried, so a failure leaves a null chunk behind, and
        // the path is tried again only after `uncache`. The reference stays good, since a map does
        // not move its entries.
        const auto [entry, isNew] = sounds.try_emplace(std::string(path));
        Sound& sound = entry->second;
        if (!isNew) return sound.chunk.get();
        if (const std::string file = files().fullPathForFilename(path); !file.empty()) {
            // Closed here, since the mixer leaves the stream of a damaged file open.
            if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
                sound.chunk.reset(Mix_LoadWAV_RW(stream, 0));
                SDL_RWclose(stream);
            }
            if (!sound.chunk) printError("cannot play %s: %s", path, Mix_GetError());
            return sound.chunk.get();
        }
        Making making = source(path);
        if (!making) return nullptr;
        if (!audio) {
            if (const auto made = making(); made && convert(*made, sound.bytes)) sound.open();
            return sound.chunk.get();
        }
        sound.making = true;
        // The worker writes to this shared buffer and never to the map's entry, which may be
        // erased in the meantime.
        const auto bytes = std::make_shared<std::vector<Uint8>>();
        const auto work = [making = std::move(making), bytes] {
            // Empty bytes stand for failure when the result is picked up.
            if (const auto made = making(); !made || !convert(*made, *bytes)) bytes->clear();
        };
        io().runInBackground(work, {audio, [this, audio, bytes, key = entry->first] {
                                        const auto found = sounds.find(key);
                                        // The entry is gone if the sound was uncached meanwhile.
                                        // If it was then asked for again, two makings are under
                                        // way: the first to finish is used, and the other stops
                                        // here, so that it cannot replace bytes that are being
                                        // played.
                                        if (found == sounds.end() || !found->second.making) return;
                                        found->second.making = false;
                                        found->second.bytes = std::move(*bytes);
                                        if (!found->second.bytes.empty()) found->second.open();
                                        // Told of a failure too, or the waiting voices would wait
                                        // for ever.
                                        audio->made(key);
                                    }});
        return nullptr;
    }

    // Tells a null chunk that is still to come from one that failed.
    bool isMaking(std::string_view path) const {
        const auto found = sounds.find(path);
        return found != sounds.end() && found->second.making;
    }

    Mix_Chunk* chunkOf(std::string_view path) const {
        const auto found = sounds.find(path);
        return found == sounds.end() ? nullptr : found->second.chunk.get();
    }

    // For a made sound the chunk only points into `bytes`, which must stay unchanged while the
    // chunk lives. `bytes` is declared first and so destroyed last. A sound from a file leaves it
    // empty.
    struct Sound {
        std::vector<Uint8> bytes;
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk{nullptr, Mix_FreeChunk};
        bool making = false;

        void open() { chunk.reset(Mix_QuickLoad_RAW(bytes.data(), bytes.size())); }
    };
    // The transparent comparison lets a string_view be looked up without making a string.
    std::map<std::string, Sound, std::less<>> sounds;

private:
    // Brings the samples to the device's own format, since Mix_QuickLoad_RAW takes the bytes as
    // they are.
    static bool convert(const SoundSamples& made, std::vector<Uint8>& bytes) {
        SDL_AudioCVT converter;
        if (made.samples.empty() ||
            SDL_BuildAudioCVT(&converter, AUDIO_F32SYS, 1, made.rate, AUDIO_S16SYS, kDeviceChannels, kDeviceRate) < 0)
            return false;
        converter.len = made.samples.size() * sizeof(float);
        // SDL converts in place, so the buffer needs room for the largest stage. One mono float at
        // 22050 Hz, 4 bytes, becomes two stereo frames of 16-bit samples, 8 bytes.
        std::vector<Uint8> buffer(size_t(converter.len) * converter.len_mult);
        converter.buf = buffer.data();
        std::memcpy(buffer.data(), made.samples.data(), converter.len);
        if (SDL_ConvertAudio(&converter) < 0) return false;
        bytes.assign(buffer.begin(), buffer.begin() + converter.len_cvt);
        return true;
    }
};

Audio& audio() {
    return service<Audio>();
}

// Defined here, where Mixer is a complete type, as the unique_ptr to it requires.
Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::openDevice() {
    if (mixer_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // The final 0 allows no other format than the one asked for, which `convert` relies on.
        if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames, nullptr, 0) == 0) {
            Mix_AllocateChannels(kVoiceLimit);
            mixer_ = std::make_unique<Mixer>();
            return true;
        }
        // Undoes the successful start above, so that a later call can try again from the
        // beginning.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    printRelease("No sound: %s", SDL_GetError());
    return false;
}

std::optional<int> Audio::play(std::string_view path, bool loop, double volume) {
    if (!files().isFileExist(path)) {
        noteUnresolved("sound", path);
        return std::nullopt;
    }
    Mix_Chunk* chunk = mixer_ ? mixer_->load(path, source_, this) : nullptr;
    const bool waiting = mixer_ && !chunk && mixer_->isMaking(path);
    // With a device, a null chunk that nobody is making means a failed sound, which gets no id.
    // Without a device the voice goes on and runs silent.
    if (mixer_ && !chunk && !waiting) return std::nullopt;

    Voice voice{std::string(path), volume};
    voice.loop = loop;
    voice.waiting = waiting;
    // Started before it is stored, so that the copy in the map already has its channel or its end.
    if (!waiting) start(voice, chunk);
    voices_[++lastId_] = voice;
    history_.push_back({lastId_, voice.path, loop, volume});
    if (history_.size() > kHistoryLength) history_.pop_front();
    return lastId_;
}

void Audio::start(Voice& voice, Mix_Chunk* chunk) {
    // The channel is chosen before finished voices are forgotten, so that none of them can still claim it.
    const int channel = chunk ? Mix_GroupAvailable(-1) : -1;
    std::erase_if(voices_, [this](const auto& entry) { return isOver(entry.second); });
    // Cleared only after the sweep above: `made` passes a voice that is in the map, and while it
    // waits it does not count as over, so the sweep cannot erase it.
    voice.waiting = false;
    if (channel >= 0) {
        // A channel keeps the volume of its last voice, so it is set anew before playing.
        Mix_Volume(channel, mixerVolume(voice.volume));
        Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0);
        // The voice may have been paused while it was still waiting.
        if (voice.paused) Mix_Pause(channel);
        voice.channel = channel;
    } else if (!voice.loop) {
        voice.endsAt = now() + kSilentSoundSeconds;
    }
}

void Audio::made(const std::string& path) {
    Mix_Chunk* chunk = mixer_ ? mixer_->chunkOf(path) : nullptr;
    // Goes through a copy of the ids, because `start` erases finished voices from the map. Each is
    // looked up again for the same reason.
    for (const int id : ids()) {
        const auto found = voices_.find(id);
        if (found != voices_.end() && found->second.waiting && found->second.path == path) start(found->second, chunk);
    }
}

bool Audio::isOver(const Voice& voice) const {
    if (voice.waiting) return false;
    // SDL_mixer counts a paused channel as playing, so a paused voice is not over.
    if (voice.channel) return !Mix_Playing(*voice.channel);
    return !voice.paused && voice.endsAt && now() >= *voice.endsAt;
}

// The pointer is good only until the voice is erased, which starting another may do once this one
// has ended.
Audio::Voice* Audio::find(int id) {
    return getState(id) == State::Over ? nullptr : &voices_.at(id);
}

std::vector<int> Audio::ids() const {
    std::vector<int> all;
    for (const auto& entry : voices_) all.push_back(entry.first);
    return all;
}

Audio::State Audio::getState(int id) const {
    const auto found = voices_.find(id);
    if (found == voices_.end() || isOver(found->second)) return State::Over;
    return found->second.paused ? State::Paused : State::Playing;
}

void Audio::pause(int id) {
    if (Voice* voice = find(id)) {
        voice->paused = true;
        if (voice->channel) Mix_Pause(*voice->channel);
    }
}

void Audio::resume(int id) {
    if (Voice* voice = find(id)) {
        voice->paused = false;
        if (voice->channel) Mix_Resume(*voice->channel);
    }
}

void Audio::stop(int id) {
    // A waiting voice has no channel to halt. Erasing it is enough, since `made` then no longer
    // finds it.
    if (const Voice* voice = find(id); voice && voice->channel) Mix_HaltChannel(*voice->channel);
    voices_.erase(id);
}

void Audio::setVolume(int id, double volume) {
    if (Voice* voice = find(id)) {
        voice->volume = volume;
        if (voice->channel) Mix_Volume(*voice->channel, mixerVolume(volume));
    }
}

double Audio::getVolume(int id) const {
    // Gives the volume as it was set, so 1.5 comes back as 1.5 though it sounds as 1.
    return getState(id) == State::Over ? 0 : voices_.at(id).volume;
}

void Audio::pauseAll() {
    for (const int id : ids()) pause(id);
}

void Audio::resumeAll() {
    for (const int id : ids()) resume(id);
}

void Audio::stopAll() {
    for (const int id : ids()) stop(id);
}

void Audio::preload(std::string_view path) {
    // The null makes a sound from the source here, before the call returns, instead of on the
    // worker.
    if (mixer_ && files().isFileExist(path)) mixer_->load(path, source_, nullptr);
}

void Audio::uncache(std::string_view path) {
    for (const int id : ids()) {
        // Voices stop before the sound is erased, because their channels play from the memory that
        // goes with it.
        if (voices_.at(id).path == path) stop(id);
    }
    if (mixer_) mixer_->sounds.erase(std::string(path));
}

void Audio::uncacheAll() {
    stopAll();
    if (mixer_) mixer_->sounds.clear();
}
