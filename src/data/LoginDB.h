#pragma once

#include "lib/BaseCom.h"
#include "types/LoginType.h"

/// What a login has told of an account; anything may be missing.
struct LoginInfo {
    std::optional<std::string> uid = {};
    std::optional<std::string> userName = {};
    std::optional<std::string> visitor = {};
    std::optional<std::string> psw = {};
    std::optional<bool> rem = {};
    std::optional<bool> autoLogin = {};
    std::optional<int64_t> sid = {};
    std::optional<SDK_AGENT_CFG> agent = {};
    std::optional<std::vector<std::string>> data = {};
    std::optional<int> is_binding_phone = {};
    std::optional<int64_t> timestamp = {};
    std::optional<std::string> guid = {};
    std::optional<std::string> cp_ext = {};
    std::optional<std::string> token = {};
    std::optional<std::string> market_id = {};
};

/// An account that has logged in on this device. No secret is kept with it.
struct SavedAccount {
    /// Of its slot in local storage.
    std::string key;
    std::string uid;
    /// The visitor account name.
    std::string acnt;
    bool rem = false;
    bool autoLogin = false;
    SDK_AGENT_CFG agent = SDK_AGENT_CFG::AGENT_SELFUSE;
    /// When it last logged in.
    int64_t ltime = 0;
};

/// The account, the device and the channel.
class LoginDB : public BaseCom {
public:
    /// The preference that holds the account last typed in.
    static constexpr const char* kTypedAccountKey = "acnt";

    LoginDB();

    // ---- The account
    void setLoginInfo(const LoginInfo& info, std::optional<int> savedIndex = {}, bool save = false);
    const std::string& getAccount() const { return account_; }
    void setAccount(const std::string& account) { account_ = account; }
    const std::string& getUid() const { return uid_; }
    const std::string& getAcntName() const { return accountName_; }
    const std::string& getPassword() const { return password_; }
    int64_t getSessionId() const { return sid_; }
    const std::vector<std::string>& getLoginData() const { return loginData_; }
    int64_t getTick() const { return tick_; }
    const std::string& getLoginSign() const { return loginSign_; }
    SDK_AGENT_CFG getLoginAgent() const { return agent_; }
    void setLoginAgent(SDK_AGENT_CFG agent) { agent_ = agent; }
    const std::string& getGuid() const { return guid_; }
    const std::string& getCPExt() const { return cpExt_; }
    bool getRemPsw() const { return remember_; }
    bool getAutoLogin() const { return autoLogin_; }
    void setAutoLogin(bool automatic) { autoLogin_ = automatic; }
    bool isBindedPhone() const { return bindingState_ == 0; }
    bool getIsPhoneBind() const { return phoneBound_; }
    void setIsPhoneBind(bool bound) { phoneBound_ = bound; }
    bool getIsRealName() const { return realName_; }
    void setIsRealName(bool verified) { realName_ = verified; }

    // ---- The device and the build
    /// "0" in the patch tester's build.
    const std::string& getPlatformChanleId() const;
    void setPlatformChannelId(const std::string& id) { platformChannelId_ = id; }
    const std::string& getDisbuteId() const { return distributionId_; }
    /// Kept on the device; read, or made and stored, when it is first asked for.
    const std::string& getDeviceId() const;
    /// All zeros on the desktop.
    std::string getMacAddress() const;
    /// The build is under store review, and hides what is paid or external.
    bool isVerifying() const;

    std::string getCliProtocolVer() const;
    const std::optional<std::string>& getSvrProtocolVer() const { return serverProtocolVersion_; }
    void setSvrProtocolVer(const std::string& version) { serverProtocolVersion_ = version; }
    /// Toasts when the two differ.
    bool checkSvrAndCliProtocolVer() const;

    // ---- The saved accounts as they were at start-up, the most recent first; indices count from 1
    const std::vector<SavedAccount>& getSavedAcntList() const { return saved_; }
    const SavedAccount* getSavedAcntList(int index, bool apply = false);
    int getSavedIndex() const { return savedIndex_; }
    SDK_AGENT_CFG getQuickLoginAgent(int index = 1) const;
    std::optional<int64_t> lastLoginTime() const;
    /// `done` hears what went wrong, or an empty text; without it a failure is toasted.
    void deleteSaved(int index, Callback<void(const std::string& error)> done = {});

    void clear() override;

private:
    const SavedAccount* findSaved(int index) const;
    void saveAccount();

    std::string account_;
    std::string uid_;
    std::string accountName_;
    std::string visitorName_;
    std::string password_;
    bool remember_ = false;
    bool autoLogin_ = false;
    int64_t sid_ = 0;
    SDK_AGENT_CFG agent_ = SDK_AGENT_CFG::AGENT_SELFUSE;
    std::string loginSign_;
    int64_t tick_ = 0;
    std::vector<std::string> loginData_;
    std::string guid_;
    std::string cpExt_;
    int bindingState_ = 1;
    bool realName_ = false;
    bool phoneBound_ = false;

    std::string platformChannelId_;
    std::string distributionId_;
    mutable std::optional<std::string> deviceId_;
    std::optional<std::string> serverProtocolVersion_;

    std::vector<SavedAccount> saved_;
    int savedIndex_ = 1;
};
