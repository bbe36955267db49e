/*
 * Parses brace-delimited geometry with a small cursor-based reader. Each parse function makes its
 * own reader, consumes the expected tokens in order, and accepts the text when nothing but spaces
 * or tabs remains. A failed parse gives an empty optional, never a partial value.
 */
#include "platform/engine/sprite/GeometryText.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace g2d {

namespace {

// Reads "{a,b}" pairs of numbers or of nested pairs.
class BraceReader {
  public:
    // Keeps a reference, so the text must outlive the reader.
    explicit BraceReader(const std::string& text) : text_(text) {}

    std::optional<std::vector<float>> readNumberPair() {
        std::vector<float> values;
        if (!expect('{')) return std::nullopt;
        for (int i = 0; i < 2; ++i) {
            // The comma is wanted between the two numbers, hence before the second one alone.
            if (i == 1 && !expect(',')) return std::nullopt;
            std::optional<float> value = readNumber();
            if (!value) return std::nullopt;
            values.push_back(*value);
        }
        if (!expect('}')) return std::nullopt;
        return values;
    }

    // Skips leading blanks and moves past the character if it matches; on a mismatch the cursor
    // stays in front of the other character.
    bool expect(char c) {
        skipSpaces();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    bool atEnd() {
        skipSpaces();
        return pos_ == text_.size();
    }

  private:
    void skipSpaces() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    std::optional<float> readNumber() {
        skipSpaces();
        const char* begin = text_.c_str() + pos_;
        char* end = nullptr;
        double value = std::strtod(begin, &end);
        // An unmoved end pointer means no number was found. The finite check refuses "inf", "nan"
        // and values too large for a double, such as 1e999.
        if (end == begin || !std::isfinite(value)) return std::nullopt;
        pos_ += static_cast<size_t>(end - begin);
        return static_cast<float>(value);
    }

    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<Vec2> GeometryText::parsePoint(const std::string& text) {
    BraceReader reader(text);
    auto pair = reader.readNumberPair();
    // Trailing text is refused, so "{1,2}x" gives no point.
    if (!pair || !reader.atEnd()) return std::nullopt;
    return Vec2((*pair)[0], (*pair)[1]);
}

std::optional<Size> GeometryText::parseSize(const std::string& text) {
    // A size has the same notation as a point. Negative values pass, so callers that need a real
    // size must check.
    auto point = parsePoint(text);
    if (!point) return std::nullopt;
    return Size(point->x, point->y);
}

// For "{{2,3},{10,20}}" the outer brace is taken first, then the pair 2,3 as origin, the comma,
// the pair 10,20 as size, and the closing brace.
std::optional<Rect> GeometryText::parseRect(const std::string& text) {
    BraceReader reader(text);
    if (!reader.expect('{')) return std::nullopt;
    auto origin = reader.readNumberPair();
    if (!origin || !reader.expect(',')) return std::nullopt;
    auto size = reader.readNumberPair();
    if (!size || !reader.expect('}') || !reader.atEnd()) return std::nullopt;
    return Rect((*origin)[0], (*origin)[1], (*size)[0], (*size)[1]);
}

}  // namespace g2d
