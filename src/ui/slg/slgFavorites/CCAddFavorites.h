#pragma once

#include "ui/common/UIer.h"

/// Marks of world tiles; ALL is only a page of the list.
enum class FavoriteType { MARK = 0, FRIEND = 1, ENEMY = 2, ALL = 3 };

/// The dialog that marks a tile as a favourite, or renames and retypes a mark.
class CCAddFavorites : public UIer {
public:
    /// Without `opt` a tile that is marked already is edited.
    CCAddFavorites(int key, std::string name, std::optional<int> opt = {});

    void notify(Topic topic, const EventData& data) override;

    static constexpr int kAdd = 0;
    static constexpr int kDelete = 1;
    static constexpr int kEdit = 2;
    int getOpt() const { return opt_; }
    int getSelectedType() const { return type_; }
    /// Shares a tile in the guild's chat, or says that a guild is needed.
    static void share(int key);

private:
    void selectType(int type);
    void confirm();

    int key_;
    int opt_ = kAdd;
    int type_ = 0;
};
