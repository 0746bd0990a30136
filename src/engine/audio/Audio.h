#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Callback.h"

/// One channel of sound, each sample from -1 to 1.
struct SoundSamples {
    int rate = 22050;
    std::vector<float> samples;
};

/// Plays music and effects, any number at once. A sound is a real file or, failing that, comes from the source.
/// Until a device is open it runs silent: nothing is loaded, but ids, states and the history are kept all the same.
/// What the source makes is made on the worker thread, and a sound played meanwhile starts once it is there.
class Audio : public Owner {
public:
    enum class State { Over = 0, Playing = 1, Paused = 2 };
    /// Makes the sound's samples on any thread.
    using Making = std::function<std::optional<SoundSamples>()>;
    /// Gives what makes the sound; null when the source has none.
    using Source = Callback<Making(std::string_view path)>;

    struct Played {
        int id;
        std::string path;
        bool loop;
        double volume;
    };

    Audio();
    ~Audio() override;

    /// False when there is none to be had.
    bool openDevice();
    /// Makes the sounds that exist without a file (see `Files::addProvider`).
    void setSource(Source source) { source_ = source; }

    /// The new sound's id, above 0; absent when it does not exist or is damaged. A volume above 1 sounds as 1.
    std::optional<int> play(std::string_view path, bool loop = false, double volume = 1);
    // An id whose sound is over is ignored.
    void pause(int id);
    void resume(int id);
    void stop(int id);
    void setVolume(int id, double volume);
    double getVolume(int id) const;
    State getState(int id) const;

    void pauseAll();
    void resumeAll();
    void stopAll();

    void preload(std::string_view path);
    /// Stops the file's sounds and frees its memory.
    void uncache(std::string_view path);
    void uncacheAll();

    /// The latest sounds started, oldest first.
    const std::deque<Played>& getHistory() const { return history_; }

private:
    class Mixer;
    struct Voice {
        std::string path;
        double volume;
        bool paused = false;
        bool loop = false;
        /// Its sound is still being made; it starts once that is done.
        bool waiting = false;
        /// Absent for a silent voice, which ends by the clock unless it loops.
        std::optional<int> channel = {};
        std::optional<double> endsAt = {};
    };

    bool isOver(const Voice& voice) const;
    /// Starts the voice on a free channel with its sound, or else silent.
    void start(Voice& voice, struct Mix_Chunk* chunk);
    /// The sound of that path has been made, or could not be: its waiting voices start.
    void made(const std::string& path);
    Voice* find(int id);
    std::vector<int> ids() const;

    std::unique_ptr<Mixer> mixer_;
    Source source_;
    std::map<int, Voice> voices_;
    std::deque<Played> history_;
    int lastId_ = 0;
};

Audio& audio();
