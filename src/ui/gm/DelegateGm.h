#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A ready-made command of the GM console, with what it does.
struct GmPreset {
    std::string commond;
    std::string des;
};

/// The GM console's commands: the presets, the tokenizer, and the two paths. "-…" goes to the server as plain words
/// on 11080; "+…" is carried out here.
class DelegateGm {
public:
    /// The server path and the local path of `sendGm`.
    static constexpr int kServer = 1;
    static constexpr int kLocal = 2;

    static const std::vector<GmPreset>& getGmList();
    /// The text without its leading `ch`s, and how many there were.
    static std::pair<std::string_view, size_t> skipBlank(std::string_view text, char ch = ' ');
    /// Letters, digits, "_" and "-"; every other byte, each byte of a multi-byte character included, splits words.
    static bool isCommand(char ch);
    /// The words of the text joined by single blanks; "" when there are none.
    static std::string translateGm(std::string_view text);

    void netSendGm(const std::string& payload);
    void sendGm(std::string_view text, int mode);

private:
    void runLocal(std::string_view text);
};
