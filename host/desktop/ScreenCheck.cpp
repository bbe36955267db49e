#include "host/desktop/ScreenCheck.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/base/Director.h"
#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/FontFace.h"
#include "platform/engine/label/LabelAtlas.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/MenuItem.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransitionScene.h"
#include "platform/engine/sprite/Scale9Sprite.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/texture/Texture2D.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/StrokeLabel.h"
#include "ui/VuLayout.h"

namespace krvhost {

namespace {

using Box = ScreenQuery::Box;
using Kind = ScreenCheck::Kind;

// As deep as the renderer draws.
constexpr int kMaxDepth = 256;
// Boxes are measured in whole pixels; a pixel's rounding is not a fault.
constexpr float kSlack = 1;
// How far a stroke or shadow copy of a text sits from the text, at most, as a share of its height.
constexpr float kCopyReach = 0.35f;
constexpr float kMinCopyReach = 3;

constexpr struct {
    Kind kind;
    const char* name;
} kKindNames[] = {
    {Kind::KeyText, "key-text"},
    {Kind::Overlap, "overlap"},
    {Kind::OffScreen, "off-screen"},
    {Kind::TooWide, "too-wide"},
    {Kind::MissingPicture, "missing-picture"},
    {Kind::BadNumber, "bad-number"},
    {Kind::EmptyButton, "empty-button"},
};

float right(const Box& box) {
    return box.x + box.width;
}

float bottom(const Box& box) {
    return box.y + box.height;
}

bool isEmpty(const Box& box) {
    return box.width <= 0 || box.height <= 0;
}

Box intersection(const Box& a, const Box& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(right(a), right(b)) - x),
            std::max(0.0f, std::min(bottom(a), bottom(b)) - y)};
}

Box unionOf(const Box& a, const Box& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(right(a), right(b)) - x, std::max(bottom(a), bottom(b)) - y};
}

bool contains(const Box& outer, const Box& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           right(inner) <= right(outer) + kSlack && bottom(inner) <= bottom(outer) + kSlack;
}

// A rectangle of world space (design points, y up) on the screen (frame pixels, y down).
Box worldToScreen(const g2d::Rect& world) {
    const g2d::Director* director = g2d::Director::getInstance();
    const g2d::Vec2 a = director->convertToUI(g2d::Vec2(world.getMinX(), world.getMaxY()));
    const g2d::Vec2 b = director->convertToUI(g2d::Vec2(world.getMaxX(), world.getMinY()));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Box boxInNode(const g2d::Node* node, const g2d::Rect& local) {
    return worldToScreen(node->nodeToWorldTransform().applyToRect(local));
}

Box screenArea() {
    const g2d::Size win = g2d::Director::getInstance()->getWinSize();
    return worldToScreen(g2d::Rect(0, 0, win.width, win.height));
}

bool isMissingPictureMark(const g2d::Node* node) {
    const auto* sprite = dynamic_cast<const g2d::Sprite*>(node);
    if (!sprite || sprite->getTexture() || node->getChildrenCount() != 4) return false;
    bool magenta = false;
    for (const g2d::Node* child : node->getChildren()) {
        const auto* square = dynamic_cast<const g2d::LayerColor*>(child);
        if (!square) return false;
        const g2d::Color3B colour = square->getColor();
        magenta = magenta || (colour.r == 255 && colour.g == 0 && colour.b == 255);
    }
    return magenta;
}

bool isText(const g2d::Node* node) {
    return dynamic_cast<const g2d::LabelTTF*>(node) || dynamic_cast<const vu::StrokeLabel*>(node) ||
           dynamic_cast<const g2d::LabelAtlas*>(node) || dynamic_cast<const KRV::GxLabelNumber*>(node);
}

// "button", or "button \"NAME\"" when the screen named it, so an allow line can single it out.
std::string namedButton(const g2d::Node* node) {
    return node->getName().empty() ? "button" : "button \"" + node->getName() + "\"";
}

// "picture FILE", or "picture \"NAME\" FILE" when the screen named it, for the same reason.
std::string namedPicture(const g2d::Node* node, const std::string& file) {
    return node->getName().empty() ? "picture " + file : "picture \"" + node->getName() + "\" " + file;
}

bool isButton(const g2d::Node* node) {
    return dynamic_cast<const vu::Button*>(node) || dynamic_cast<const g2d::MenuItem*>(node);
}

// A sprite or nine-slice showing a picture of its own (a text or an empty container is not one).
bool isPicture(const g2d::Node* node) {
    if (isText(node) || isMissingPictureMark(node)) return false;
    const g2d::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    if (const auto* sprite = dynamic_cast<const g2d::Sprite*>(node)) return sprite->getTexture() != nullptr;
    if (const auto* slices = dynamic_cast<const g2d::Scale9Sprite*>(node))
        return slices->getTexture() != nullptr;
    return false;
}

std::string textOf(const g2d::Node* node) {
    if (const auto* stroke = dynamic_cast<const vu::StrokeLabel*>(node))
        return stroke->getTextLabel() ? stroke->getTextLabel()->getString() : "";
    if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node)) return label->getString();
    if (const auto* atlas = dynamic_cast<const g2d::LabelAtlas*>(node)) return atlas->getString();
    if (const auto* number = dynamic_cast<const KRV::GxLabelNumber*>(node))
        return std::to_string(number->getNumber());
    return "";
}

std::string pictureOf(const g2d::Node* node) {
    const g2d::Texture2D* texture = nullptr;
    if (const auto* sprite = dynamic_cast<const g2d::Sprite*>(node)) texture = sprite->getTexture();
    if (const auto* slices = dynamic_cast<const g2d::Scale9Sprite*>(node)) texture = slices->getTexture();
    if (!texture) return "";
    return std::filesystem::path(texture->getKey()).filename().string();
}

// "picture SHEET", with the node's name when the screen named it, so an allow line can single out
// one piece drawn from a shared sheet.
// The laid-out lines of a label, not the box it was given to lay them out in.
Box textBlockOf(const g2d::LabelTTF& label) {
    const auto& lines = label.getLines();
    const g2d::FontFace* face = label.getFontFace();
    if (lines.empty() || !face) return boxInNode(&label, g2d::Rect(g2d::Vec2(), label.getContentSize()));
    float left = lines.front().x, widest = left;
    for (const auto& line : lines) {
        left = std::min(left, line.x);
        widest = std::max(widest, line.x + line.width);
    }
    const float top = lines.front().baseline + face->getAscender();
    const float height = face->getLineHeight() * static_cast<float>(lines.size());
    return boxInNode(&label, g2d::Rect(left, top - height, widest - left, height));
}

// The box a node is drawn in, in screen pixels.
Box drawnBox(const g2d::Node* node) {
    if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(node)) return textBlockOf(*label);
    if (const auto* stroke = dynamic_cast<const vu::StrokeLabel*>(node))
        if (stroke->getTextLabel()) return textBlockOf(*stroke->getTextLabel());
    if (const auto* number = dynamic_cast<const KRV::GxLabelNumber*>(node)) {
        Box box;
        for (const g2d::Sprite* digit : number->getDigitSprites())
            if (digit->isVisible()) box = unionOf(box, drawnBox(digit));
        return box;
    }
    if (isMissingPictureMark(node)) {
        Box box;
        for (const g2d::Node* square : node->getChildren()) box = unionOf(box, drawnBox(square));
        return box;
    }
    // A button is placed without its anchor but draws where its anchor puts it.
    if (dynamic_cast<const vu::Button*>(node) && node->getParent())
        return boxInNode(node->getParent(), vu::getRect(node));
    return boxInNode(node, g2d::Rect(g2d::Vec2(), node->getContentSize()));
}

std::string inQuotes(const std::string& text) {
    std::string flat;
    for (char c : text) flat += c == '\n' ? ' ' : c;
    return "\"" + flat + "\"";
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "%d", "%s", "%02d", "%.1f", "%lld"... as printf would read them; "%%" and "50% off" are not.
std::string printfConversionIn(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        while (j < text.size() && std::string_view("-+#0").find(text[j]) != std::string_view::npos) ++j;
        while (j < text.size() && (isDigit(text[j]) || text[j] == '.')) ++j;
        while (j < text.size() && std::string_view("hlzjL").find(text[j]) != std::string_view::npos) ++j;
        if (j < text.size() && std::string_view("diuxXfFeEgGsScp@").find(text[j]) != std::string_view::npos)
            return text.substr(i, j - i + 1);
    }
    return "";
}

// "1540/0": a share of nothing.
bool hasOverZero(const std::string& text) {
    for (size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1)) {
        size_t before = slash;
        while (before > 0 && text[before - 1] == ' ') --before;
        size_t after = slash + 1;
        while (after < text.size() && text[after] == ' ') ++after;
        const bool numberBefore = before > 0 && isDigit(text[before - 1]);
        const bool zeroAfter = after < text.size() && text[after] == '0' &&
                               (after + 1 == text.size() || !isDigit(text[after + 1]));
        if (numberBefore && zeroAfter) return true;
    }
    return false;
}

// "-5", "x-3", "Gold: -120": a minus that starts a number (not the dash of "3-1").
bool hasNegativeNumber(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '-' || !isDigit(text[i + 1])) continue;
        const char before = i > 0 ? text[i - 1] : ' ';
        if (before == ' ' || before == '(' || before == ':' || before == 'x' || before == '=') return true;
    }
    return false;
}

// "BTN_MYCARD" -> "Btn mycard", as a table generated from its keys reads.
std::string humanised(const std::string& key) {
    std::string text;
    for (char c : key)
        text += c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// A text's stroke or shadow copy: the same words, the same size, a few pixels off.
bool isCopy(const Box& a, const Box& b, const std::string& textA, const std::string& textB) {
    if (textA != textB) return false;
    const float reach = std::max(kMinCopyReach, kCopyReach * std::max(a.height, b.height));
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach &&
           std::abs(a.width - b.width) <= reach && std::abs(a.height - b.height) <= reach;
}

// A button shows something of its own: a picture, a filled colour or a text below it.
bool showsPicture(const g2d::Node* node) {
    if (!node->isVisible() || isMissingPictureMark(node)) return false;
    if (isPicture(node) || dynamic_cast<const g2d::LabelAtlas*>(node) ||
        dynamic_cast<const KRV::GxLabelNumber*>(node))
        return true;
    const g2d::Size size = node->getContentSize();
    if (dynamic_cast<const g2d::LayerColor*>(node) && node->getDisplayedOpacity() > 0 && size.width > 0 &&
        size.height > 0)
        return true;
    return std::any_of(node->getChildren().begin(), node->getChildren().end(), showsPicture);
}

ScreenCheck::Finding finding(Kind kind, std::string what, const Box& box) {
    ScreenCheck::Finding found;
    found.kind = kind;
    found.what = std::move(what);
    found.box = box;
    return found;
}

}  // namespace

// A text or thing as it is drawn: its whole box, the part of it the clips let through, the overlay
// it lies in (texts under a dimmed or full-screen cover are not compared with those on it) and its
// place in the drawing order.
struct ScreenCheck::Drawn {
    g2d::Node* node = nullptr;
    std::string text;
    Box box;
    Box shown;
    int overlay = 0;
    int order = 0;
};

// An opaque picture or colour: what it is drawn over is hidden within its box.
struct ScreenCheck::Cover {
    Box box;
    int order = 0;
};

// What one walk of a tree gathers.
struct ScreenCheck::Look {
    Box screen;
    std::optional<Box> clip;  // the ancestors' clipping, when any
    int overlay = 0;
    int order = 0;
    std::vector<Drawn> texts;
    std::vector<Cover> covers;
    std::vector<Finding> findings;
};

std::string ScreenCheck::Finding::line() const {
    char at[96];
    std::snprintf(at, sizeof at, "box %d,%d %dx%d", static_cast<int>(std::lround(box.x)),
                  static_cast<int>(std::lround(box.y)), static_cast<int>(std::lround(box.width)),
                  static_cast<int>(std::lround(box.height)));
    return (shot.empty() ? "-" : shot) + " " + kindName(kind) + " " + (screen.empty() ? "-" : screen) + " " +
           what + " " + at;
}

const char* ScreenCheck::kindName(Kind kind) {
    for (const auto& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    return "?";
}

std::optional<ScreenCheck::Kind> ScreenCheck::kindNamed(const std::string& name) {
    for (const auto& entry : kKindNames)
        if (name == entry.name) return entry.kind;
    return std::nullopt;
}

bool ScreenCheck::loadKeys(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the text table " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadKeysFromText(text.str(), error);
}

bool ScreenCheck::loadKeysFromText(const std::string& json, std::string& error) {
    Json::Value table;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(json);
    if (!Json::parseFromStream(builder, in, &table, &errors) || !table.isObject()) {
        error = "the text table is not a JSON object";
        return false;
    }
    for (const std::string& group : table.getMemberNames())
        if (table[group].isObject())
            for (const std::string& key : table[group].getMemberNames()) addKey(key);
    return true;
}

// A one-word key ("OK", "ATK") reads as a word, so only keys of several parts or with a number
// ("BTN_MYCARD", "Q_1", "DESC2") are ones a player could tell for a key; "12" is a number.
void ScreenCheck::addKey(const std::string& key) {
    const bool parts = key.find('_') != std::string::npos;
    const bool numbered = std::any_of(key.begin(), key.end(), isDigit);
    const bool worded = std::any_of(key.begin(), key.end(),
                                    [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!worded || (!parts && !numbered)) return;
    keyTexts_.emplace(key, key);
    keyTexts_.emplace(humanised(key), key);
}

std::vector<ScreenCheck::Finding> ScreenCheck::inspectRunning() const {
    return inspect(g2d::Director::getInstance()->getRunningScene());
}

std::vector<ScreenCheck::Finding> ScreenCheck::inspect(g2d::Scene* scene) const {
    // A transition draws the screens it joins, not children of its own: the one coming in is looked at.
    if (auto* transition = dynamic_cast<g2d::TransitionScene*>(scene); transition && transition->getInScene())
        scene = transition->getInScene();
    if (!scene) return {};
    Look look;
    look.screen = screenArea();
    collect(scene, 0, look);
    checkOverlaps(look);
    const std::string screen = ScreenQuery::screenName(scene);
    for (Finding& found : look.findings) found.screen = screen;
    return std::move(look.findings);
}

void ScreenCheck::collect(g2d::Node* node, int depth, Look& look) const {
    if (!node->isVisible() || depth >= kMaxDepth) return;
    const std::optional<Box> outerClip = look.clip;
    if (const auto* clipper = dynamic_cast<const g2d::ClippingNode*>(node);
        clipper && clipper->isClippingEnabled()) {
        const Box region = worldToScreen(clipper->getWorldClippingRect());
        look.clip = look.clip ? intersection(*look.clip, region) : region;
    }
    ++look.order;
    noteCover(node, look);
    noteNode(node, look);
    // A text's stroke copies, a number's digits and the mark's squares are parts of one thing.
    if (!isText(node) && !isMissingPictureMark(node))
        for (g2d::Node* child : node->getChildren()) collect(child, depth + 1, look);
    look.clip = outerClip;
}

// A picture or colour over the whole screen (a backdrop, a dialog's dimming) starts an overlay; an
// opaque one hides what lies under it.
void ScreenCheck::noteCover(const g2d::Node* node, Look& look) const {
    const bool colour =
        dynamic_cast<const g2d::LayerColor*>(node) && !isMissingPictureMark(node->getParent());
    if ((!colour && !isPicture(node)) || node->getDisplayedOpacity() == 0) return;
    const Box box = drawnBox(node);
    if (contains(box, look.screen)) ++look.overlay;
    if (node->getDisplayedOpacity() == 255)
        look.covers.push_back({intersection(box, look.screen), look.order});
}

void ScreenCheck::noteNode(g2d::Node* node, Look& look) const {
    const bool text = isText(node);
    const bool mark = isMissingPictureMark(node);
    const bool button = isButton(node);
    if (!text && !mark && !button && !isPicture(node)) return;
    Drawn drawn{node, textOf(node), drawnBox(node), {}, look.overlay, look.order};
    const Box clipped = look.clip ? intersection(drawn.box, *look.clip) : drawn.box;
    drawn.shown = intersection(clipped, look.screen);
    // Scrolled out of its list or parked off the screen: nothing of it is drawn.
    if (isEmpty(drawn.shown) || node->getDisplayedOpacity() == 0) return;
    const std::string name = text     ? inQuotes(drawn.text)
                             : button ? namedButton(node)
                                      : namedPicture(node, pictureOf(node));
    if (mark) {
        look.findings.push_back(finding(Kind::MissingPicture, "missing-picture mark", drawn.box));
        return;
    }
    // A backdrop larger than the screen is not running off it.
    const bool backdrop = contains(drawn.box, look.screen);
    // A button's own pictures are the button: it is named once, and only when it draws something.
    const bool shows = !button || !ScreenQuery::captionOf(node).empty() || showsPicture(node);
    const bool partOfButton = !button && !text && node->getParent() && isButton(node->getParent());
    if (!backdrop && shows && !partOfButton && !contains(look.screen, clipped))
        look.findings.push_back(finding(Kind::OffScreen, name, drawn.box));
    if (!shows)
        look.findings.push_back(
            finding(Kind::EmptyButton, namedButton(node) + " without a caption or picture", drawn.box));
    if (!text || trimmed(drawn.text).empty()) return;
    checkText(drawn, look);
    checkTextOnPlate(node, drawn, look);
    look.texts.push_back(std::move(drawn));
}

void ScreenCheck::checkText(const Drawn& text, Look& look) const {
    const std::string shown = trimmed(text.text);
    const std::string name = inQuotes(text.text);
    if (const auto key = keyTexts_.find(shown); key != keyTexts_.end())
        look.findings.push_back(finding(Kind::KeyText, name + " is the key " + key->second, text.box));
    else if (const std::string conversion = printfConversionIn(shown); !conversion.empty())
        look.findings.push_back(finding(Kind::KeyText, name + " holds " + conversion, text.box));
    else if (shown.find("(null)") != std::string::npos)
        look.findings.push_back(finding(Kind::KeyText, name + " holds (null)", text.box));
    const auto* number = dynamic_cast<const KRV::GxLabelNumber*>(text.node);
    // A named number is described with its name, so an allow line can single out a sign the screen means.
    const std::string named =
        text.node->getName().empty() ? name : name + " \"" + text.node->getName() + "\"";
    if (hasOverZero(shown) || hasNegativeNumber(shown) || (number && number->getNumber() < 0))
        look.findings.push_back(finding(Kind::BadNumber, named, text.box));
}

// The button or plate a text is laid on: its nearest pictured ancestor under the text's middle, or
// the button a toolkit caption is grouped with.
void ScreenCheck::checkTextOnPlate(g2d::Node* node, const Drawn& text, Look& look) const {
    const float midX = text.box.x + text.box.width / 2, midY = text.box.y + text.box.height / 2;
    auto under = [&](const Box& box) {
        return midX >= box.x && midX <= right(box) && midY >= box.y && midY <= bottom(box);
    };
    const g2d::Node* plate = nullptr;
    if (const g2d::Node* group = node->getParent(); group && group->getChildrenCount() == 2)
        for (const g2d::Node* sibling : group->getChildren())
            if (sibling != node && dynamic_cast<const vu::Button*>(sibling) && under(drawnBox(sibling)))
                plate = sibling;
    for (const g2d::Node* up = node->getParent(); up && !plate; up = up->getParent())
        if ((isButton(up) || isPicture(up)) && under(drawnBox(up))) plate = up;
    if (!plate) return;
    const Box base = drawnBox(plate);
    if (text.box.width <= base.width + kSlack) return;
    char sizes[64];
    std::snprintf(sizes, sizeof sizes, " %d px on a %d px %s", static_cast<int>(std::lround(text.box.width)),
                  static_cast<int>(std::lround(base.width)), isButton(plate) ? "button" : "plate");
    look.findings.push_back(finding(Kind::TooWide, inQuotes(text.text) + sizes, text.box));
}

bool ScreenCheck::isHidden(const Drawn& text, const Look& look) const {
    return std::any_of(look.covers.begin(), look.covers.end(), [&](const Cover& cover) {
        return cover.order > text.order && contains(cover.box, text.shown);
    });
}

void ScreenCheck::checkOverlaps(Look& look) const {
    std::vector<const Drawn*> seen;
    for (const Drawn& text : look.texts)
        if (!isHidden(text, look)) seen.push_back(&text);
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Drawn& a = *seen[i];
            const Drawn& b = *seen[j];
            if (a.overlay != b.overlay) continue;
            const Box common = intersection(a.shown, b.shown);
            if (common.width <= kSlack || common.height <= kSlack) continue;
            if (isCopy(a.box, b.box, a.text, b.text)) continue;
            look.findings.push_back(
                finding(Kind::Overlap, inQuotes(a.text) + " over " + inQuotes(b.text), a.box));
        }
}

}  // namespace krvhost
