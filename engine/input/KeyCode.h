#pragma once
// Keys and mouse buttons by name. The names are the usual engine key-code names ("Tab", "Escape",
// "W", "Alpha1", "Space", "Return", "LeftShift", "F12", "Mouse0", ...) because saved key bindings
// store them as text; KeyCodeFromName and KeyCodeName convert both ways. None is 0 ("no key set").
// The numeric values are ours and are never saved.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// X(name) for every key, in enum order.
#define AQ_KEYCODES(X)                                                                                              \
    X(None) X(Backspace) X(Delete) X(Tab) X(Clear) X(Return) X(Pause) X(Escape) X(Space)                          \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8)            \
    X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus) X(KeypadPlus) X(KeypadEnter)      \
    X(KeypadEquals) X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp)         \
    X(PageDown) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(F13) X(F14) X(F15)   \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)          \
    X(Exclaim) X(DoubleQuote) X(Hash) X(Dollar) X(Percent) X(Ampersand) X(Quote) X(LeftParen) X(RightParen)       \
    X(Asterisk) X(Plus) X(Comma) X(Minus) X(Period) X(Slash) X(Colon) X(Semicolon) X(Less) X(Equals) X(Greater)   \
    X(Question) X(At) X(LeftBracket) X(Backslash) X(RightBracket) X(Caret) X(Underscore) X(BackQuote)             \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U)     \
    X(V) X(W) X(X) X(Y) X(Z)                                                                                      \
    X(LeftCurlyBracket) X(Pipe) X(RightCurlyBracket) X(Tilde)                                                     \
    X(Numlock) X(CapsLock) X(ScrollLock) X(RightShift) X(LeftShift) X(RightControl) X(LeftControl) X(RightAlt)    \
    X(LeftAlt) X(RightCommand) X(LeftCommand) X(LeftWindows) X(RightWindows) X(AltGr) X(Help) X(Print) X(SysReq)  \
    X(Break) X(Menu)                                                                                              \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)

enum class KeyCode : uint16_t {
#define AQ_KEYCODE_ENUM(name) name,
    AQ_KEYCODES(AQ_KEYCODE_ENUM)
#undef AQ_KEYCODE_ENUM
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Exact, case-sensitive names; the old aliases "LeftApple", "RightApple", "LeftMeta" and "RightMeta"
// are read as LeftCommand / RightCommand. Nothing for unknown text.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The canonical name; "None" for values outside the table.
std::string_view KeyCodeName(KeyCode key);

// Mouse0 + button (0 left, 1 right, 2 middle, 3..6 extra), None outside 0..6.
KeyCode MouseButtonKey(int button);

}  // namespace engine
