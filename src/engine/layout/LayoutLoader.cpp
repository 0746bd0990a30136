/*
 * Passes trees expanded by the one LayoutLibrary it owns to a builder made afresh for each call.
 * Paths go through the library's cache, while text and single elements are expanded every time.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/core/Findings.h"
#include "engine/core/Services.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutLibrary.h"

namespace {

LayoutBuilder builderFor(const LayoutLibrary& library) {
    return LayoutBuilder(service<LayoutRegistry>(), library.colors());
}

}  // namespace

LayoutLoader& layoutLoader() {
    return service<LayoutLoader>();
}

LayoutLoader::LayoutLoader() : library_(std::make_unique<LayoutLibrary>()) {}
// Defined here because the header only declares LayoutLibrary, and unique_ptr needs the full type
// to delete it.
LayoutLoader::~LayoutLoader() = default;

Ref<Node> LayoutLoader::load(std::string_view path) {
    const Ref<Node> root = builderFor(*library_).buildRoot(library_->get(path));
    root->component<LayoutData>().layoutPath = path;
    noteFinding("layout opened", path);
    return root;
}

Ref<Node> LayoutLoader::loadText(std::string_view xml, std::string_view name) {
    return builderFor(*library_).buildRoot(library_->expand(LayoutElement::parse(xml, std::string(name))));
}

Ref<Node> LayoutLoader::create(std::string_view element, std::string_view style) {
    // Takes the role of a file position, so errors about the element or its style read "code:0".
    const SourcePlace place{"code", 0};
    const LayoutElement written{std::string(element), place, {{"style", std::string(style), place}}, {}};
    return builderFor(*library_).buildLoose(library_->expand(written));
}

void LayoutLoader::addStyles(std::string_view xml, std::string_view name) {
    library_->addStyles(xml, std::string(name));
}

void LayoutLoader::clearCache() {
    // Styles added through addStyles go with the old library and have to be added again; those of
    // the style folder are read anew on the next use.
    library_ = std::make_unique<LayoutLibrary>();
}
