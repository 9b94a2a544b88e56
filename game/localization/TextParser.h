#pragma once
// A small whitespace tokenizer for text data, with readers for numbers, vectors and colours.
//
// Tokens are separated by spaces, tabs and line breaks. "//" starts a comment that runs to the end of
// its line. Double quotes make one token of everything up to the closing quote, separators and
// slashes included; an empty pair of quotes makes no token. Each load appends its tokens to the ones
// already found. Numbers use the invariant form: "." is the decimal point, "," may group thousands.
//
// Bad input never throws: a token past 4096 characters stops the analysis with an error line (the
// tokens before it stay), a read outside the token list or of a non-number logs an error and gives
// an empty string or 0.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace game {

class TextParser {
public:
    static constexpr size_t MaxTokenLength = 4096;

    // Each returns false when the file could not be read or the analysis stopped at an overlong token.
    bool Load(const std::string& path);
    bool LoadLines(const std::string& path, int iLinesToRead);
    bool LoadFromBuffer(std::string_view sBuffer);

    bool Next();
    bool Back();
    void Rewind() { m_iToken = -1; }
    bool ForwardTo(std::string_view sToken);
    bool IsToken(std::string_view sText) const;
    bool IsTokenAnyCase(std::string_view sText) const;
    std::string GetToken() const;
    int GetInt() const;
    float GetFloat() const;
    engine::Vector2 GetVector2();
    engine::Vector3 GetVector3();
    engine::Vector4 GetVector4();
    engine::Color GetColorRGB();
    engine::Color GetColorRGBA();
    int GetCurrentTokenID() const { return m_iToken; }
    void SetCurrentTokenID(int id) { m_iToken = id; }
    void LogTokens() const;

    const std::vector<std::string>& tokens() const { return m_Tokens; }

private:
    bool LoadFile(const std::string& path, int maxLines);
    bool Analyse();
    // Reads `count` consecutive tokens as numbers, ending on the last one.
    void ReadFloats(float* out, int count);
    const std::string* Current() const;

    std::string m_Buffer;
    std::vector<std::string> m_Tokens;
    int m_iToken = -1;
};

}  // namespace game
