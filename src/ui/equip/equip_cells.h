#pragma once

#include "ui/equip/EquipData.h"

class Node;
class Text;

/// "攻击 +15", for each attribute above 0.
std::string describeAttrs(const AttrList& attributes);
/// With its refine level, in its colour.
void showEquipName(Text& label, const EquipData& piece);
/// Fills an `equipCell`, on which a tap opens the piece's detail without buttons.
void showEquipReadOnly(Node& cell, const EquipData& piece);
/// Fills a node of the style `equipSide`; without a piece, with the slot's silhouette.
void showEquipSide(Node& side, const std::optional<EquipData>& piece, int slot);
