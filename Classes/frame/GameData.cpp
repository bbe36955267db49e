/*
 * Keeps the game-wide state and helpers: language, storage paths, open dialogs, server clock,
 * number texts and coloured buttons. getInstance builds the one object on first use, while the
 * device language lives beside it and can be set earlier. setLanguage resolves the language first
 * and then applies font, label sheets and locale from that result. initGlovalTime stores an offset
 * from the device clock, which getGlovalTime adds on each call. The coloured buttons all go
 * through addStyledButton, which uses the font chosen by the language step.
 */
#include "frame/GameData.h"

#include "frame/PopupDialog.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "data/model/AccountModel.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Animation.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/MissingPicture.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/ZRLog.h"

namespace KRV {

// A row's position is what the settings store, while its first number is the engine's language
// code: Korean is position 1 with code 7. Reordering rows would change the language of players
// with a stored choice. Row 0, English, is also the fallback for unknown codes.
const std::array<GameData::LanguageEntry, GameData::kLanguageCount> GameData::languageSet = {{
    {0, "en", "EN", "locallabel_en.plist", "nanumgothicbold.ttf"},
    {7, "kr", "KR", "locallabel_kr.plist", "nanumgothicbold.ttf"},
    {1, "s_cn", "S_CN", "locallabel_s_cn.plist", "nanumgothicbold.ttf"},
    {12, "t_cn", "T_CN", "locallabel_t_cn.plist", "nanumgothicbold.ttf"},
    {5, "spn", "SPN", "locallabel_spn.plist", "nanumgothicbold.ttf"},
    {8, "ja", "JA", "locallabel_ja.plist", "VL-Gothic-Regular.ttf"},
    {4, "de", "DE", "locallabel_de.plist", "nanumgothicbold.ttf"},
    {10, "pt", "PT", "locallabel_pt.plist", "nanumgothicbold.ttf"},
    {2, "fr", "FR", "locallabel_fr.plist", "nanumgothicbold.ttf"},
    {6, "ru", "RU", "locallabel_ru.plist", "russia.ttf"},
    {13, "id", "ID", "locallabel_id.plist", "nanumgothicbold.ttf"},
    {14, "my", "MY", "locallabel_my.plist", "nanumgothicbold.ttf"},
    {15, "th", "TH", "locallabel_th.plist", "nanumgothicbold.ttf"},
    {16, "vn", "VN", "locallabel_vn.plist", "VL-Gothic-Regular.ttf"},
}};

namespace {

constexpr const char* kLanguageKey = "language";
constexpr const char* kButtonSound = "ew_btn_01.mp3";
constexpr int kCaptionDepth = 2;
// The upper limit for every caption's horizontal scale, so even a short one is drawn at nine
// tenths of its width.
constexpr float kMaxCaptionScaleX = 0.9f;
constexpr const char* kLocalizationFile = "localization.json";

// The device language sits next to the pointer, not inside the object, so setting it does not
// create the instance.
struct GameDataSlot {
    GameData* instance = nullptr;
    int deviceLanguage = GameData::kEnglishCode;
};

GameDataSlot& slot() {
    static GameDataSlot* gameData = new GameDataSlot();  // lives until the process ends
    return *gameData;
}

// The stored option index; a value outside the table (an edited settings file) counts as unset.
int storedLanguageIndex() {
    const int index = g2d::UserDefault::getInstance()->getIntegerForKey(kLanguageKey, GameData::kNoLanguage);
    return index >= 0 && index < GameData::kLanguageCount ? index : GameData::kNoLanguage;
}

// Expects digits without a sign. It works from the right, so an insertion never moves the
// positions still to come: "1234567" becomes "1234,567" at 4, then "1,234,567" at 1. The index is
// signed because short texts start at 0 or below, which ends the loop at once; "123" therefore
// gets no leading comma.
std::string withSeparators(std::string digits) {
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return digits;
}

// Accepts the text only when all six numbers are read and nothing follows them. %n does not count
// as a field but gives the characters used, so a trailing space makes the lengths differ and the
// text is refused. On failure the output may be partly filled.
bool parseServerTime(const std::string& text, g2d::CalendarTime& time) {
    int consumed = 0;
    const int fields = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%n", &time.year, &time.month, &time.day,
                                   &time.hour, &time.minute, &time.second, &consumed);
    return fields == 6 && static_cast<std::size_t>(consumed) == text.size();
}

// Limits instead of wrapping: 3000000000 becomes 2147483647.
std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

GameData::GameData() {
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    writeablePath_ = files->getWritablePath();
    externalPath_ = writeablePath_;
    appPath_ = files->getAppRoot();
}

GameData* GameData::getInstance() {
    // A reference into the slot, so the assignment below is what later calls find. It is made
    // before init(), so a getInstance() call from within init() would get this same object rather
    // than build a second one.
    GameData*& instance = slot().instance;
    if (!instance) {
        instance = new GameData();  // owned here for the whole run, never autoreleased
        instance->init();
    }
    return instance;
}

// Static, so it outlives the instance; resetInstance has to zero it separately.
int GameData::tutorialMark = 0;

// Drops this holder's reference and puts back a fresh slot, so the next getInstance builds a new
// object. Pointers obtained earlier must not be used afterwards. The device language returns to
// English too and has to be set again before setLanguage.
void GameData::resetInstance() {
    tutorialMark = 0;
    GameDataSlot& gameData = slot();
    if (gameData.instance) gameData.instance->release();
    gameData = GameDataSlot();
}

// Has an effect only when the language is next resolved, and then only if no valid choice is
// stored.
void GameData::setDeviceLanguage(int engineCode) {
    slot().deviceLanguage = engineCode;
}

int GameData::getDeviceLanguage() {
    return slot().deviceLanguage;
}

// --- language ------------------------------------------------------------------------------

const GameData::LanguageEntry& GameData::entryForCode(int engineCode) {
    const int index = indexForCode(engineCode);
    return languageSet[index == kNoLanguage ? 0 : index];
}

// Returns the table position, not the code: code 8 gives 5, the Japanese row.
int GameData::indexForCode(int engineCode) {
    for (int index = 0; index < kLanguageCount; ++index) {
        if (languageSet[index].engineCode == engineCode) return index;
    }
    return kNoLanguage;
}

// Reads the stored index; when there is none, takes the device's language and stores its index if
// the table has it. Returns the engine code to apply (the device's own when the table lacks it).
int GameData::resolveLanguageIndex() {
    languageIndex_ = storedLanguageIndex();
    // A stored choice wins over the device's language. Position 5, for example, returns engine
    // code 8.
    if (languageIndex_ != kNoLanguage) return languageSet[languageIndex_].engineCode;
    const int deviceCode = getDeviceLanguage();
    languageIndex_ = indexForCode(deviceCode);
    if (languageIndex_ != kNoLanguage) {
        g2d::UserDefault* settings = g2d::UserDefault::getInstance();
        // The position is stored, not the engine code, to match what storedLanguageIndex reads
        // back.
        settings->setIntegerForKey(kLanguageKey, languageIndex_);
        settings->flush();
    }
    // For a language outside the table the index stays unset and nothing is stored, so getLanguage
    // reports English and the next call looks at the device again.
    return deviceCode;
}

// The codes are those of Russian (6), Japanese (8) and Vietnamese (16). They repeat the font
// column of languageSet, so a font changed there must be changed here too.
void GameData::chooseFont(int engineCode) {
    fontName_ = kDefaultFont;
    if (engineCode == 6) fontName_ = "russia.ttf";
    if (engineCode == 8 || engineCode == 16) fontName_ = "VL-Gothic-Regular.ttf";
}

void GameData::swapLabelSheets(const LanguageEntry& entry) {
    g2d::SpriteFrameCache* frames = g2d::SpriteFrameCache::getInstance();
    // The old language's frames go first, so none of them remain for labels that the new sheet
    // lacks.
    if (!labelSheetName_.empty()) frames->removeSpriteFramesFromFile(labelSheetName_);
    // Remembered even if loading fails below, as the next switch needs the name to remove the
    // right sheet.
    labelSheetName_ = entry.labelSheet;
    // A sheet that is not there yet (before the first download) leaves its labels blank.
    if (!frames->addSpriteFramesWithFile(labelSheetName_)) {
        ZRLog::log("GameData::setLanguage() no label sheet " + labelSheetName_);
    }
    if (!frames->addSpriteFramesWithFile(kCommonLabelSheet)) {
        ZRLog::log(std::string("GameData::setLanguage() no label sheet ") + kCommonLabelSheet);
    }
}

// The code must be resolved first because the other steps depend on it. For a device language
// outside the table, the sheets fall back to English while the font and locale steps receive the
// device's own code.
void GameData::setLanguage() {
    const int code = resolveLanguageIndex();
    chooseFont(code);
    swapLabelSheets(entryForCode(code));
    vu::Localization::instance()->setLocale(code);
}

// Resolves the language again and reloads the texts, but leaves the label sheets and the locale as
// they are.
void GameData::reloadFont() {
    chooseFont(resolveLanguageIndex());
    vu::Localization::instance()->loadLocalizationFile(kLocalizationFile);
}

int GameData::getLanguage() const {
    // English also stands in before the language has been resolved for the first time.
    return languageIndex_ == kNoLanguage ? kEnglishCode : languageSet[languageIndex_].engineCode;
}

std::string GameData::getLanguageType() const {
    return entryForCode(getLanguage()).codeText;
}

// --- storage paths ---------------------------------------------------------------------------

std::string GameData::getWriteablePath() const {
    ZRLog::log("GameData::getWriteablePath() = " + writeablePath_);
    return writeablePath_;
}

std::string GameData::getExternalPath() const {
    ZRLog::log("GameData::getExternalPath() = " + externalPath_);
    return externalPath_;
}

std::string GameData::getAppPath() const {
    ZRLog::log("GameData::getAppPath() = " + appPath_);
    return appPath_;
}

// --- open dialogs ------------------------------------------------------------------------------

void GameData::addOpenDialog(PopupDialog* dialog) {
    if (!dialog) return;
    // Removing first keeps each dialog in the list once and moves a dialog added again to the end,
    // which counts as the top.
    removeOpenDialog(dialog);
    openDialogs_.push_back(dialog);
}

void GameData::removeOpenDialog(PopupDialog* dialog) {
    // Does nothing for a dialog that is not in the list, so calling it twice does no harm.
    openDialogs_.erase(std::remove(openDialogs_.begin(), openDialogs_.end(), dialog), openDialogs_.end());
}

PopupDialog* GameData::getTopDialog() const {
    return openDialogs_.empty() ? nullptr : openDialogs_.back();
}

// Asks only the topmost dialog to close; those below stay open, and with none open nothing
// happens.
void GameData::closePopup() {
    if (PopupDialog* top = getTopDialog()) top->closeForBackKey();
}

// --- server clock --------------------------------------------------------------------------------

g2d::CalendarTime GameData::strToTime(const std::string& text) {
    g2d::CalendarTime time;
    // A failed parse may have filled some fields, so a fresh default is returned instead of the
    // half-read time.
    if (!parseServerTime(text, time)) return g2d::CalendarTime();
    return time;
}

void GameData::initGlovalTime() {
    const AccountModel& account = AccountModel::inst();
    g2d::CalendarTime serverTime;
    // Stays empty when the text cannot be read, which keeps that case apart from a real time of 0
    // seconds.
    std::optional<std::int64_t> serverSeconds;
    if (parseServerTime(account.startTime, serverTime)) serverSeconds = g2d::Clock::fromLocal(serverTime);
    // An unreadable server time would put every countdown centuries off; the last offset is kept.
    if (!serverSeconds) {
        ZRLog::log("GameData::initGlovalTime() unreadable server time " + account.startTime);
        return;
    }
    // The difference is taken in 64 bits and then limited to the 32-bit offset. Leaving the round
    // trip at 0, a server time of 1000 against a device time of 940 stores 60, and at device time
    // 950 getGlovalTime gives 1010.
    serverTimeOffset_ = clampToInt32(*serverSeconds - g2d::Clock::nowSeconds() - account.roundTrip);
}

std::int64_t GameData::getGlovalTime() const {
    return g2d::Clock::nowSeconds() + serverTimeOffset_;
}

// Counts 60 for each missing point: a maximum of 50 with 45 left gives 300. The subtraction and
// product are done in 64 bits, so large values cannot overflow before the limit is applied.
int GameData::getTimeFullStamina() {
    const AccountModel& account = AccountModel::inst();
    const std::int64_t missing = static_cast<std::int64_t>(account.maxStamina) - account.stamina;
    // Wine can lift stamina above its maximum; it is then full already.
    return clampToInt32(std::max<std::int64_t>(missing, 0) * 60);
}

// --- number texts ---------------------------------------------------------------------------------

std::string GameData::insertComma(std::int32_t value) {
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    return withSeparators(std::to_string(magnitude));
}

// Shortens from one million on, cutting off the last three digits without rounding: 999999 gives
// "999,999", 1000000 gives "1,000k" and 1234999 gives "1,234k". Negative values take the first
// branch and lose their sign there.
std::string GameData::insertCommaK(std::int32_t value) {
    if (value <= 999999) return insertComma(value);
    return insertComma(value / 1000) + "k";
}

std::string GameData::convertToNumberComma(std::int64_t value) {
    // The sign stays in front; only the digits are grouped.
    if (value < 0) {
        // Negating in unsigned arithmetic is defined for the lowest 64-bit value too, where a
        // plain minus would overflow. For -1234 it gives 1234, which ends as "-1,234".
        const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
        std::string text = withSeparators(std::to_string(magnitude));
        text.insert(text.begin(), '-');  // built in place: GCC 12 misreports "-" + text as an overlap
        return text;
    }
    return withSeparators(std::to_string(value));
}

// Both ends of the range are included, and frames missing from the cache are skipped, so the
// animation may be shorter than the range. The 64-bit counter lets the loop end even when last is
// the largest int.
g2d::Animate* GameData::makeAnimation(const std::string& nameFormat, int first, int last, float delay) {
    std::vector<g2d::SpriteFrame*> frames;
    g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
    for (std::int64_t index = first; index <= last; ++index) {
        const std::string name = vu::formatText(nameFormat, {static_cast<long long>(index)});
        if (g2d::SpriteFrame* frame = cache->findSpriteFrame(name)) frames.push_back(frame);
    }
    return g2d::Animate::create(g2d::Animation::createWithSpriteFrames(frames, delay));
}

// --- coloured buttons ------------------------------------------------------------------------------

// The caption hangs from the button's anchor: it moves from there to the centre, under the same
// first-bit-wins rule that placed the anchor.
g2d::Vec2 GameData::captionOffset(const g2d::Size& button, int flags) {
    const g2d::Vec2 anchor = vu::anchorForFlags(flags);
    return g2d::Vec2((0.5f - anchor.x) * button.width, (0.5f - anchor.y) * button.height);
}

// With threshold and target both 60, a width of 50 gets 0.9 and a width of 100 gets 0.6. A width
// of 62 would allow about 0.97 but is held to 0.9, so the squeeze begins to show above roughly 67.
float GameData::captionScaleX(float captionWidth, float threshold, float target) {
    if (captionWidth <= threshold) return kMaxCaptionScaleX;
    return std::min(target / captionWidth, kMaxCaptionScaleX);
}

// A missing picture still gives a button (showing the missing-picture check), so a screen never loses
// its handler.
g2d::Sprite* GameData::buttonPicture(const char* file) {
    g2d::Sprite* sprite = g2d::Sprite::create(file);
    return sprite ? sprite : vu::createMissingPicture();
}

// The shared path of all coloured buttons: pictures first, then the button, then its caption. It
// returns null only when the button itself could not be made.
vu::Button* GameData::addStyledButton(const ButtonStyle& style, g2d::Node* parent, const std::string& caption,
                                      g2d::Ref* target, g2d::SEL_MenuHandler handler, const g2d::Point& point,
                                      int z, int flags, int priority, bool swallow) {
    g2d::Sprite* normal = buttonPicture(style.normal);
    g2d::Sprite* pressed = buttonPicture(style.pressed);
    // A style without a disabled picture must use the shorter overload; passing its null name to
    // buttonPicture would not express "none".
    vu::Button* button =
        style.disabled
            ? vu::addButton(parent, normal, pressed, buttonPicture(style.disabled), target, handler, point, z,
                            flags, priority, swallow)
            : vu::addButton(parent, normal, pressed, target, handler, point, z, flags, priority, swallow);
    if (!button) return nullptr;
    button->clickSound = kButtonSound;
    g2d::LabelTTF* label = g2d::LabelTTF::create(caption, getInstance()->getFontName(), style.captionSize);
    // Without a label the button is still returned, so the screen keeps its handler.
    if (!label) return button;
    button->addChild(label, kCaptionDepth);
    label->setPosition(vu::buttonCentre(button));
    // Only the width is squeezed, so long captions keep their height. The label is measured here
    // before any scale is set on it.
    label->setScaleX(captionScaleX(label->getContentSize().width, style.squeezeAbove, style.squeezeTo));
    return button;
}

vu::Button* GameData::addBlueButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                    g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                                    int priority, bool swallow) {
    static constexpr ButtonStyle kStyle{
        "button_blue.png", "button_blue_down.png", "button_disable.png", 15, 60, 60};
    return addStyledButton(kStyle, parent, caption, target, handler, point, z, flags, priority, swallow);
}

// Shares the measures of the blue button and differs only in its normal and pressed pictures.
vu::Button* GameData::addRedButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                   g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                                   int priority, bool swallow) {
    static constexpr ButtonStyle kStyle{
        "button_red.png", "button_red_down.png", "button_disable.png", 15, 60, 60};
    return addStyledButton(kStyle, parent, caption, target, handler, point, z, flags, priority, swallow);
}

vu::Button* GameData::addGreenButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                     g2d::SEL_MenuHandler handler, const g2d::Point& point, int z, int flags,
                                     int priority, bool swallow) {
    static constexpr ButtonStyle kStyle{
        "button_green.png", "button_green_down.png", "button_disable.png", 15, 60, 60};
    return addStyledButton(kStyle, parent, caption, target, handler, point, z, flags, priority, swallow);
}

vu::Button* GameData::addSmallGreenButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                          g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                          int flags, int priority, bool swallow) {
    static constexpr ButtonStyle kStyle{
        "button_green_small.png", "button_green_small_down.png", "button_blue_disable.png", 15, 50, 60};
    return addStyledButton(kStyle, parent, caption, target, handler, point, z, flags, priority, swallow);
}

vu::Button* GameData::addSmallBlueButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                         g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                         int flags, int priority, bool swallow) {
    // The null leaves this style without a disabled picture. With size 12 text and both widths at
    // 70, a caption 100 wide is drawn at scale 0.7.
    static constexpr ButtonStyle kStyle{
        "button_blue_long_small.png", "button_blue_long_small_down.png", nullptr, 12, 70, 70};
    return addStyledButton(kStyle, parent, caption, target, handler, point, z, flags, priority, swallow);
}

// Only looks disabled: target and handler are passed on as for the other buttons, so the caller
// decides what a tap does. Both states use the same picture, so a press does not change it.
vu::Button* GameData::addDisableButton(g2d::Node* parent, const std::string& caption, g2d::Ref* target,
                                       g2d::SEL_MenuHandler handler, const g2d::Point& point, int z,
                                       int flags, int priority, bool swallow) {
    static constexpr ButtonStyle kStyle{"button_disable.png", "button_disable.png", nullptr, 15, 50, 60};
    return addStyledButton(kStyle, parent, caption, target, handler, point, z, flags, priority, swallow);
}

}  // namespace KRV
