/*
 * Fetches texts by calling the scripts' function "resmng.LangText" with an id, and fills a label
 * with one when it starts. The function is looked up at each call, so the outcome depends on
 * whether a runtime is open at that moment.
 */
#include "app/XLanguageText.h"

#include "app/XApp.h"

namespace ringside {
namespace {

// Tests for the runtime first, because GetLuaFunction throws without one.
Ref<LuaFunction> FindLanguageTable() {
    return XApp::GetRuntime() ? XApp::GetLuaFunction("resmng.LangText") : nullptr;
}

}  // namespace

void XLanguageText::Describe(Class<XLanguageText>& c) {
    c.Base<Component>()
        .Field("languageText", &XLanguageText::languageText)
        .Field("languageID", &XLanguageText::languageID)
        .Function("GetLangText", &GetLangText);
}

std::optional<std::string> XLanguageText::GetLangText(int id) {
    const Ref<LuaFunction> table = id != 0 ? FindLanguageTable() : nullptr;
    if (!table) return "";
    const Value result = table->Call({static_cast<double>(id)}).value_or(Value());
    // A result that is not a string, such as nil, counts as no text.
    const auto* text = std::get_if<std::string>(&result);
    return text ? std::optional(*text) : std::nullopt;
}

void XLanguageText::Start() {
    const Ref<UiText> text = languageText;
    // The table is tested apart from the text: without a table the label keeps its wording, but a
    // table that lacks the id blanks it.
    if (text && languageID != 0 && FindLanguageTable()) text->SetText(GetLangText(languageID).value_or(""));
}

}  // namespace ringside
