/*
 * Turns an SDL key symbol and its scancode into one engine key code by trying three stages in
 * order. Contiguous symbol ranges are converted by arithmetic, other symbols go through a switch,
 * and the physical position is consulted only when neither knows the symbol. The order ties the
 * result to what the key types and leaves position as a last resort. No state is kept, so equal
 * arguments give equal results.
 */
#include "engine/input/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace engine {

namespace {
// Adds n to the enumerator's number, so each range that uses it needs its KeyCode entries to be
// consecutive and in SDL's order. With first A and n 2 the result is two entries after A.
KeyCode Offset(KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); }
}  // namespace

KeyCode KeyCodeFromSdl(int32_t sym, int32_t scancode) {
    // SDL letter symbols are the lowercase ASCII codes, so SDLK_c (99) minus SDLK_a (97) gives
    // offset 2.
    if (sym >= SDLK_a && sym <= SDLK_z) return Offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return Offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Offset(KeyCode::F1, sym - SDLK_F1);
    // F13 to F15 need their own range because SDL's numbers do not run on from F12 to F13.
    if (sym >= SDLK_F13 && sym <= SDLK_F15) return Offset(KeyCode::F13, sym - SDLK_F13);
    // SDL numbers the keypad digits 1 to 9 and then 0, so keypad 0 lies outside this range and is
    // handled in the switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Offset(KeyCode::Keypad1, sym - SDLK_KP_1);
    // Several symbols share one key code here, such as the two return symbols and the two menu
    // symbols, so the mapping cannot be reversed uniquely.
    switch (sym) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_CLEAR: return KeyCode::Clear;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_RETURN2: return KeyCode::Return;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_EXCLAIM: return KeyCode::Exclaim;
        case SDLK_QUOTEDBL: return KeyCode::DoubleQuote;
        case SDLK_HASH: return KeyCode::Hash;
        case SDLK_DOLLAR: return KeyCode::Dollar;
        case SDLK_PERCENT: return KeyCode::Percent;
        case SDLK_AMPERSAND: return KeyCode::Ampersand;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_LEFTPAREN: return KeyCode::LeftParen;
        case SDLK_RIGHTPAREN: return KeyCode::RightParen;
        case SDLK_ASTERISK: return KeyCode::Asterisk;
        case SDLK_PLUS: return KeyCode::Plus;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_COLON: return KeyCode::Colon;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_LESS: return KeyCode::Less;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_GREATER: return KeyCode::Greater;
        case SDLK_QUESTION: return KeyCode::Question;
        case SDLK_AT: return KeyCode::At;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_CARET: return KeyCode::Caret;
        case SDLK_UNDERSCORE: return KeyCode::Underscore;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDLK_CAPSLOCK: return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RGUI: return KeyCode::RightCommand;
        case SDLK_LGUI: return KeyCode::LeftCommand;
        case SDLK_MODE: return KeyCode::AltGr;
        case SDLK_HELP: return KeyCode::Help;
        case SDLK_PRINTSCREEN: return KeyCode::Print;
        case SDLK_SYSREQ: return KeyCode::SysReq;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: break;
    }
    // Letters on layouts whose symbols are not Latin: fall back to the key's position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    // A key typing é has no entry above, so on a French layout scancode 31 minus SDL_SCANCODE_1
    // (30) yields Alpha2. The neighbouring key that types & stops earlier, as Ampersand.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    // The scancode for 0 follows the one for 9, so it cannot be an offset within the range above.
    if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
    return KeyCode::None;
}

}  // namespace engine
