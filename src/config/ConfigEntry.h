#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Read-only content that is built on first use, from a file or from other entries: a table, a derived map, the string
/// table. Entries are globals that register themselves. What they have built outlasts a restart of the client and is
/// dropped only when `ConfigCom` finds that a file has changed. Main thread only.
class ConfigEntry {
public:
    /// The built content.
    struct Content {
        virtual ~Content() = default;
    };

    ConfigEntry(const ConfigEntry&) = delete;
    virtual ~ConfigEntry();

    /// Builds it now, unless it is built. A missing or damaged file is an `Error` that names the file.
    void load() const { content(); }
    bool isLoaded() const { return content_ != nullptr; }
    /// On the search path; empty for derived content.
    const std::string& file() const { return file_; }

    /// Stands `text` in for the file until the services shut down; for tests and tools.
    void substitute(std::string text) const;

protected:
    template <class T>
    struct Holder final : Content {
        explicit Holder(T held) : value(std::move(held)) {}
        T value;
    };

    ConfigEntry(std::string file, bool readsOtherEntries);

    const Content& content() const;
    /// `text` is absent when there is no file. The caller owns the result.
    virtual Content* build(const std::optional<std::string>& text) const = 0;

private:
    friend class ConfigCom;

    std::string file_;
    bool readsOtherEntries_;
    mutable Content* content_ = nullptr;
    mutable size_t fingerprint_ = 0;
    mutable bool building_ = false;
};
