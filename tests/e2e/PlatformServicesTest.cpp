// What the program takes from the desktop: the player's language from the locale variables, and the
// browser opener's refusal of anything that is not a web address.
#include <gtest/gtest.h>

#include <map>

#include "app/aquarium/PlatformServices.h"
#include "engine/core/Log.h"

namespace {

TEST(PlatformServices, LanguageComesFromTheFirstSetLocaleVariable) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* language;
    };
    const Case cases[] = {
        {{{"LANG", "pl_PL.UTF-8"}}, "Polish"},
        {{{"LANG", "de_DE.UTF-8"}}, "German"},
        {{{"LANG", "pl"}}, "Polish"},
        {{{"LANG", "pl_PL@euro"}}, "Polish"},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, "German"},
        {{{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "Polish"},
        // An empty variable does not count; the C locale is English and wins over what follows.
        {{{"LC_ALL", ""}, {"LANG", "pl_PL.UTF-8"}}, "Polish"},
        {{{"LC_ALL", "C"}, {"LANG", "pl_PL.UTF-8"}}, "English"},
        {{{"LANG", "C.UTF-8"}}, "English"},
        {{{"LANG", "xx_YY"}}, "Unknown"},
        {{}, "English"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(app::SystemLanguage([&](const char* name) -> const char* {
                      auto it = c.env.find(name);
                      return it == c.env.end() ? nullptr : it->second.c_str();
                  }),
                  c.language);
    }
}

TEST(PlatformServices, BrowserOpensOnlyWebAddresses) {
    for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
        SCOPED_TRACE(address);
        engine::LogCapture log;
        app::OpenWithXdgOpen(address);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not opening an address that is not a web page"));
    }
}

}  // namespace
