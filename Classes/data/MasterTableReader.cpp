/*
 * Turns master-data files into JSON rows and reads single columns from them without failing on bad
 * data. A load uses one reader: rows() finds the list, key() decides whether a row counts,
 * integer() and text() read its columns, and finish() logs the result. The reading methods only
 * add to tallies held in the reader, so finish() has to come after the last row, and a reader
 * shared between files would mix their faults.
 */
#include "data/MasterTableReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "data/model/ReplyParser.h"
#include "platform/engine/system/FileUtils.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkLength = 3;
constexpr std::size_t kMaxListedDuplicates = 10;

// Null when the column is absent. JsonCpp accepts find() only on an object or a null value, so a
// row must have passed key() or an isObject() test before its columns are read.
const Json::Value* findColumn(const Json::Value& row, const char* column, std::size_t length) {
    return row.find(column, column + length);
}

std::string tallyText(const std::map<std::string, int>& tally) {
    std::string text;
    for (const auto& [column, rows] : tally) {
        if (!text.empty()) text += ", ";
        text += column + " (" + std::to_string(rows) + " rows)";
    }
    return text;
}

}  // namespace

MasterTableReader::MasterTableReader(std::string fileName) : fileName_(std::move(fileName)) {}

bool MasterTableReader::readDocument(const std::string& fileName, Json::Value& document) {
    g2d::FileUtils* files = g2d::FileUtils::getInstance();
    const std::string text = files->getStringFromFile(files->fullPathForFilename(fileName));
    if (parseDocument(text, document)) return true;
    ZRLog::log("Fail to load json file");
    ZRLog::log(fileName + ": unreadable or not JSON");
    return false;
}

bool MasterTableReader::parseDocument(std::string text, Json::Value& document) {
    if (text.compare(0, kByteOrderMarkLength, kByteOrderMark) == 0) text.erase(0, kByteOrderMarkLength);
    std::string error;
    if (parseReplyText(text, document, error)) return true;
    // For empty text only the two lines of readDocument are logged.
    if (!text.empty()) ZRLog::log(error);
    return false;
}

// The empty list is static because a reference to it is returned. A root member that exists but is
// no array counts as missing too.
const Json::Value& MasterTableReader::rows(const Json::Value& document, const char* rootMember) {
    static const Json::Value kNoRows(Json::arrayValue);
    const Json::Value* list =
        document.isObject() ? findColumn(document, rootMember, std::strlen(rootMember)) : nullptr;
    if (list && list->isArray()) return *list;
    noRows_ = true;
    return kNoRows;
}

// Sets out to 0 first, so a caller that ignores the result still gets the default. For example
// 12.9 gives 12, -12.9 gives -12 and true gives 1, while 3000000000 and the text "12" are
// WrongType.
MasterTableReader::Read MasterTableReader::convertInteger(const Json::Value* value, int& out) {
    out = 0;
    if (!value || value->isNull()) return Read::Missing;
    switch (value->type()) {
        case Json::intValue: {
            const Json::Int64 number = value->asInt64();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                return Read::WrongType;
            }
            out = static_cast<int>(number);
            return Read::Ok;
        }
        case Json::uintValue:
            if (value->asUInt64() > static_cast<Json::UInt64>(std::numeric_limits<int>::max()))
                return Read::WrongType;
            out = static_cast<int>(value->asUInt64());
            return Read::Ok;
        case Json::realValue: {
            // Truncating before the range test lets 2147483647.5 pass as 2147483647. The test is
            // written as a negated "inside" so that NaN, which fails each comparison, is rejected
            // as well.
            const double number = std::trunc(value->asDouble());
            // Outside int the truncation would be undefined; such a value is no sound number here.
            if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
                return Read::WrongType;
            }
            out = static_cast<int>(number);
            return Read::Ok;
        }
        case Json::booleanValue:
            out = value->asBool() ? 1 : 0;
            return Read::Ok;
        default:
            return Read::WrongType;
    }
}

// On false, key may hold a number below minimum, so use it only after true.
bool MasterTableReader::key(const Json::Value& row, const char* column, int minimum, int& key) {
    key = 0;
    if (row.isObject() && convertInteger(findColumn(row, column, std::strlen(column)), key) == Read::Ok &&
        key >= minimum) {
        return true;
    }
    ++skippedRows_;
    return false;
}

int MasterTableReader::integer(const Json::Value& row, const char* column) {
    int out = 0;
    switch (convertInteger(findColumn(row, column, std::strlen(column)), out)) {
        case Read::Ok:
            break;
        case Read::Missing:
            ++missing_[column];
            break;
        case Read::WrongType:
            ++wrongType_[column];
            break;
    }
    return out;
}

std::string MasterTableReader::text(const Json::Value& row, const std::string& column) {
    const Json::Value* value = findColumn(row, column.data(), column.size());
    // An empty text that is present is no fault and is not tallied.
    if (value && value->isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        // Copies by begin and end, so a zero character inside the text does not cut it short.
        if (value->getString(&begin, &end)) return std::string(begin, end);
        return {};
    }
    if (!value || value->isNull()) {
        ++missing_[column];
    } else {
        ++wrongType_[column];
    }
    return {};
}

bool MasterTableReader::hadIssues() const {
    return noRows_ || skippedRows_ > 0 || !missing_.empty() || !wrongType_.empty() || !duplicates_.empty();
}

void MasterTableReader::finish() const {
    if (noRows_) ZRLog::log(fileName_ + ": no row list, the table stays empty");
    if (skippedRows_ > 0) {
        ZRLog::log(fileName_ + ": skipped " + std::to_string(skippedRows_) + " rows without a usable key");
    }
    if (!missing_.empty())
        ZRLog::log(fileName_ + ": missing columns read as 0 or empty: " + tallyText(missing_));
    if (!wrongType_.empty()) {
        ZRLog::log(fileName_ + ": columns of the wrong type read as 0 or empty: " + tallyText(wrongType_));
    }
    if (!duplicates_.empty()) {
        std::string keys;
        // With 12 duplicates the line names the first ten, adds the dots and still gives the full
        // count of 12.
        for (std::size_t i = 0; i < duplicates_.size() && i < kMaxListedDuplicates; ++i) {
            keys += (i ? ", " : "") + std::to_string(duplicates_[i]);
        }
        if (duplicates_.size() > kMaxListedDuplicates) keys += ", ...";
        ZRLog::log(fileName_ + ": " + std::to_string(duplicates_.size()) +
                   " duplicated keys, the later row kept: " + keys);
    }
}

}  // namespace KRV
