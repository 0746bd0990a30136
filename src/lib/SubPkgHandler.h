#pragma once

#include <array>
#include <deque>
#include <map>
#include <set>

#include "lib/BaseCom.h"

struct HttpEventData;

/// Fetches what a phone's app does not carry: the numbered sub-packages in the background, and a battle model's
/// archive, ahead of them, when it is about to be shown. The desktop has every file and fetches nothing.
class SubPkgHandler : public BaseCom {
public:
    SubPkgHandler();

    // ---- Models
    /// The path has no extension.
    bool checkSpineFilesExist(const std::string& path) const;
    /// Fetches the model that the path belongs to, if its skeleton is missing.
    void checkFilePathForDL(const std::string& path);
    /// `arrived` runs once the model's archive is unpacked, or at once when there is nothing to fetch.
    void checkSubPkgSpine(const std::string& path, Task arrived);
    /// Puts the address right after the download under way; false when it was queued already, or is not to be had.
    bool pushToFront(const std::string& url, bool showSpinner = false);

    // ---- Sub-packages
    /// With `start`, queues every one whose version is not the listed one.
    void getSubPkgFile(bool start = false);
    /// Whether some version of each is installed; false on the desktop.
    bool checkAllSubPkgFinish() const;
    /// Each pass creates one directory of the first unfinished sub-package or, once all exist, asks for its archive.
    void JustDoRepeatCreateOrDown(int passes);
    void repeatCreateOrDown(Node& host, int passes, double interval);

    void onFinishUrl(const std::string& url);
    void clear() override;

    /// In which round an archive's entry is unpacked (`MoveRound`): 0 for a plain file; 1 for a model's skeleton
    /// files, whose presence tells that the model is there; 2 for an update's `Version.txt` and a sub-package's
    /// marker, which tell that the whole archive is installed, so they come after every model's skeleton.
    static int installRound(std::string_view entry);

private:
    static constexpr int kDirectoryListCount = 32;

    struct SubPackage {
        int zname;
        std::string file;
        std::string ver;
    };

    void fetchList();
    void takeInList(const std::string& text);
    std::optional<int> firstUnfinished();
    void doCreatDirOrDown();
    void request(const std::string& url);
    void clearFinish();
    void leaveQueue(const std::string& url);
    void onFailure(const HttpEventData& failure);

    std::string folder_;
    /// Absent until it has arrived.
    std::optional<std::vector<SubPackage>> list_;
    bool allDone_ = false;
    std::array<std::vector<std::string>, kDirectoryListCount> subDirArr_;

    std::deque<std::string> httpQueue_;
    std::map<std::string, std::vector<Task>> waitUrls_;
    /// Handed to `HttpCom`, and not finished yet.
    std::set<std::string> requested_;
    std::set<std::string> rejected_;
    Weak<UIer> spinner_;
};
