/*
 * Splits text into a flat list of tokens and reads them through a cursor. Files are first brought
 * to uniform line breaks in m_Buffer, while LoadFromBuffer takes its text as it is; both then run
 * Analyse, which appends to m_Tokens and leaves the cursor alone. The cursor starts at -1, before
 * the first token, so Next has to come before the first read. Single-value readers do not move it;
 * vector and colour readers leave it on their last component.
 */
#include "game/localization/TextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

#include "engine/core/Log.h"

namespace game {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

bool TextParser::Load(const std::string& path) { return LoadFile(path, -1); }

bool TextParser::LoadLines(const std::string& path, int iLinesToRead) {
    // Zero or less still reads one line, because LoadFile takes a negative limit as no limit.
    return LoadFile(path, std::max(iLinesToRead, 1));
}

bool TextParser::LoadFromBuffer(std::string_view sBuffer) {
    m_Buffer.assign(sBuffer);
    return Analyse();
}

bool TextParser::LoadFile(const std::string& path, int maxLines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Could not read the text file " + path);
        return false;
    }
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines end at "\n", "\r" or "\r\n"; each is kept followed by one line feed.
    m_Buffer.clear();
    int lines = 0;
    size_t i = 0;
    while (i < raw.size() && (maxLines < 0 || lines < maxLines)) {
        size_t end = raw.find_first_of("\r\n", i);
        if (end == std::string::npos) end = raw.size();
        m_Buffer.append(raw, i, end - i);
        m_Buffer.push_back('\n');
        ++lines;
        i = end;
        // "\r\n" has to be taken as one break, or it would count as two lines against maxLines.
        if (i < raw.size() && raw[i] == '\r') {
            ++i;
            if (i < raw.size() && raw[i] == '\n') ++i;
        } else if (i < raw.size()) {
            ++i;
        }
    }
    return Analyse();
}

bool TextParser::Analyse() {
    std::string token;
    bool quoted = false;
    // Empty tokens are dropped, so a run of separators adds nothing.
    auto endToken = [&] {
        if (!token.empty()) m_Tokens.push_back(token);
        token.clear();
    };
    const std::string& b = m_Buffer;
    for (size_t i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (quoted) {
            // A closing quote ends the token even with no separator after it, but an opening quote
            // does not end the one before: x"a b"c gives "xa b" and "c".
            if (c == '"') {
                endToken();
                quoted = false;
                continue;
            }
        } else if (c == '/' && i + 1 < b.size() && b[i + 1] == '/') {
            // The comment runs up to the line break, which then ends the token like any separator.
            while (i + 1 < b.size() && b[i + 1] != '\r' && b[i + 1] != '\n') ++i;
            continue;
        } else if (IsSeparator(c)) {
            endToken();
            continue;
        } else if (c == '"') {
            quoted = true;
            continue;
        }
        // Checked before the character is added, so exactly 4096 characters still pass. The
        // unfinished token is dropped when the analysis stops.
        if (token.size() >= MaxTokenLength) {
            engine::Log::Error(engine::Str("Text token longer than ", MaxTokenLength, " characters; analysis stopped"));
            return false;
        }
        token.push_back(c);
    }
    // Keeps a last token that has no separator after it or whose quote was never closed.
    endToken();
    return true;
}

bool TextParser::Next() {
    // The cursor moves even when there is no next token, so each call past the end takes one more
    // Back to undo.
    ++m_iToken;
    return m_iToken < static_cast<int>(m_Tokens.size());
}

bool TextParser::Back() {
    --m_iToken;
    return m_iToken >= 0;
}

bool TextParser::ForwardTo(std::string_view sToken) {
    // A match under the cursor counts as found without moving; to reach the next occurrence, call
    // Next first.
    if (m_iToken != -1 && IsToken(sToken)) return true;
    const int before = m_iToken;
    while (Next()) {
        if (IsToken(sToken)) return true;
    }
    // A miss puts the cursor back, so the caller can look for another token from the same place.
    m_iToken = before;
    return false;
}

const std::string* TextParser::Current() const {
    // The cursor may be at -1, past the end or wherever SetCurrentTokenID put it. The pointer
    // returned lasts only until a load adds tokens.
    if (m_iToken < 0 || m_iToken >= static_cast<int>(m_Tokens.size())) return nullptr;
    return &m_Tokens[static_cast<size_t>(m_iToken)];
}

bool TextParser::IsToken(std::string_view sText) const {
    const std::string* t = Current();
    return t && *t == sText;
}

bool TextParser::IsTokenAnyCase(std::string_view sText) const {
    const std::string* t = Current();
    // Given both ends, std::equal also compares the lengths, so a mere prefix does not match.
    return t && std::equal(t->begin(), t->end(), sText.begin(), sText.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string TextParser::GetToken() const {
    if (const std::string* t = Current()) return *t;
    engine::Log::Error(engine::Str("Text token ", m_iToken, " is outside the ", m_Tokens.size(), " tokens"));
    return {};
}

int TextParser::GetInt() const {
    const std::string token = GetToken();
    std::string_view s = Trim(token);
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole token has to be used up, so "12px" is refused, as is a value too large for an int.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        engine::Log::Error("Text token '" + token + "' is not a whole number");
        return 0;
    }
    return value;
}

float TextParser::GetFloat() const {
    const std::string token = GetToken();
    std::string_view s = Trim(token);
    bool negative = false;
    // Parentheses mean a negative number, and a sign may stand at either end: "(5)" and "5-" both
    // give -5, while in "(-5)" the two cancel out to 5.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = Trim(s.substr(1, s.size() - 2));
    }
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = negative != (s.front() == '-');
        s.remove_prefix(1);
    } else if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative = negative != (s.back() == '-');
        s.remove_suffix(1);
    }
    // Thousands groups before the decimal point.
    std::string digits;
    // "1,234.5" becomes 1234.5. A comma after the point or exponent stays in and gets the token
    // refused, but with neither present every comma goes, so "0,5" reads as 5.
    const size_t point = s.find_first_of(".eE");
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == ',' && (point == std::string_view::npos || i < point))) digits.push_back(s[i]);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        engine::Log::Error("Text token '" + token + "' is not a number");
        return 0.0f;
    }
    return negative ? -value : value;
}

void TextParser::ReadFloats(float* out, int count) {
    for (int i = 0; i < count; ++i) {
        // Steps between numbers but not after the last, so the caller's own Next moves on to the
        // following token.
        if (i > 0) Next();
        out[i] = GetFloat();
    }
}

engine::Vector2 TextParser::GetVector2() {
    float v[2];
    ReadFloats(v, 2);
    return {v[0], v[1]};
}

engine::Vector3 TextParser::GetVector3() {
    float v[3];
    ReadFloats(v, 3);
    return {v[0], v[1], v[2]};
}

engine::Vector4 TextParser::GetVector4() {
    float v[4];
    ReadFloats(v, 4);
    return {v[0], v[1], v[2], v[3]};
}

engine::Color TextParser::GetColorRGB() {
    const engine::Vector3 v = GetVector3();
    // Components are written from 0 to 255 and are not clamped: 255 128 0 gives 1, about 0.502 and
    // 0, with full alpha.
    return {v.x / 255.0f, v.y / 255.0f, v.z / 255.0f, 1.0f};
}

engine::Color TextParser::GetColorRGBA() {
    const engine::Vector4 v = GetVector4();
    return {v.x / 255.0f, v.y / 255.0f, v.z / 255.0f, v.w / 255.0f};
}

void TextParser::LogTokens() const {
    for (const std::string& t : m_Tokens) engine::Log::Info("'" + t + "'");
}

}  // namespace game
