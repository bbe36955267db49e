#pragma once

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

namespace KRV {

// Reads one master-data file and its rows. Columns are read with the plain conversions of the tables
// (integers as they are, reals truncated, true and false as 1 and 0); a missing column or one of a
// type that does not convert reads as 0 or the empty text. Whatever was wrong is tallied per column
// and logged once by finish(), so a broken table costs one log line per fault, not one per row.
class MasterTableReader {
  public:
    explicit MasterTableReader(std::string fileName);

    // The whole file through the search path, parsed; false (and a null document) when it cannot
    // be read or parsed, which is logged.
    static bool readDocument(const std::string& fileName, Json::Value& document);
    // Parses file text, dropping a leading UTF-8 byte-order mark.
    static bool parseDocument(std::string text, Json::Value& document);

    // The row array under the root member; an empty array (logged) when it is missing.
    const Json::Value& rows(const Json::Value& document, const char* rootMember);

    // The row's key column as an integer; false when the row is no object or the key is missing,
    // not a whole number, or below minimum — the row is then skipped and tallied.
    bool key(const Json::Value& row, const char* column, int minimum, int& key);
    int integer(const Json::Value& row, const char* column);
    std::string text(const Json::Value& row, const std::string& column);

    void noteDuplicate(int key) { duplicates_.push_back(key); }
    // Logs the tallies; nothing when the table was sound.
    void finish() const;

    const std::string& fileName() const { return fileName_; }
    bool hadIssues() const;

  private:
    enum class Read { Ok, Missing, WrongType };
    static Read convertInteger(const Json::Value* value, int& out);

    std::string fileName_;
    std::map<std::string, int> missing_;
    std::map<std::string, int> wrongType_;
    std::vector<int> duplicates_;
    int skippedRows_ = 0;
    bool noRows_ = false;
};

}  // namespace KRV
