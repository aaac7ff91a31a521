/*
 * Tests that the factory group opens only when the typed code matches exactly, and which source
 * sets that code. The fixture removes the factory-code environment variable and points
 * XDG_CONFIG_HOME at a new temporary folder, so the built-in default applies until a test writes a
 * settings file or sets the variable. The tests show the order of precedence: the variable, then
 * the file's first line without its line ending, then the default.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "drive/access_code.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

namespace fs = std::filesystem;

// Keeps the user's own setting out of the way: no code in the environment and a fresh,
// empty configuration folder; both restored afterwards.
class FactoryUnlock : public WindowTest {
protected:
    // Each value is saved before it is changed, so the destructor can restore it, or its absence.
    FactoryUnlock() {
        saveVariable(drive::FactoryCodeVariable, savedCode_);
        saveVariable("XDG_CONFIG_HOME", savedConfig_);
        unsetenv(drive::FactoryCodeVariable);
        // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/pellam-config-XXXXXX";
        configDir_ = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
    }
    ~FactoryUnlock() override {
        restoreVariable(drive::FactoryCodeVariable, savedCode_);
        restoreVariable("XDG_CONFIG_HOME", savedConfig_);
        fs::remove_all(configDir_);
    }

    void writeSettingsFile(const std::string& content) {
        fs::create_directories(configDir_ / "pellam-servo");
        // Binary mode writes the line endings exactly as given, so tests can check how a CRLF line
        // is read.
        std::ofstream(configDir_ / "pellam-servo" / "factory-code", std::ios::binary) << content;
    }

    // Types the text, presses "开放", says whether the group opened; locks it again.
    bool unlocks(const std::string& text) {
        // The group is closed before each press, so the result shows only what this press did.
        window.FactoryGroupBox.Enabled = false;
        window.Factory_OpenEdit.Text = text;
        window.Button12.click();
        const bool opened = window.FactoryGroupBox.Enabled;
        // A match turns the edit into OPEN; a refusal leaves the typed text as it was.
        EXPECT_EQ(window.Factory_OpenEdit.Text, opened ? "OPEN" : text);
        return opened;
    }

private:
    static void saveVariable(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) {
            slot = value;
        }
    }
    static void restoreVariable(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedCode_;
    std::optional<std::string> savedConfig_;
    fs::path configDir_;
};

TEST_F(FactoryUnlock, OnlyTheExactDefaultCodeOpensTheGroup) {
    EXPECT_FALSE(window.FactoryGroupBox.Enabled);
    for (const char* wrong :
         {"CLOSE", "Qorin", "QORIN", "qorin ", " qorin", "qori", "qorinn", ""}) {
        EXPECT_FALSE(unlocks(wrong)) << "'" << wrong << "'";
    }
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(unlocks("qorin"));
}

TEST_F(FactoryUnlock, OpenStaysOpenWhenPressedAgain) {
    window.Factory_OpenEdit.Text = "qorin";
    window.Button12.click();
    window.Button12.click();
    EXPECT_TRUE(window.FactoryGroupBox.Enabled);
    EXPECT_EQ(window.Factory_OpenEdit.Text, "OPEN");
}

TEST_F(FactoryUnlock, SettingsFileReplacesTheDefault) {
    writeSettingsFile("Works-42\r\nsecond line\n");
    EXPECT_FALSE(unlocks("qorin"));
    // The carriage return of a CRLF line is not part of the code.
    EXPECT_FALSE(unlocks("Works-42\r"));
    EXPECT_TRUE(unlocks("Works-42"));

    writeSettingsFile("\n"); // an empty setting does not let an empty edit in
    EXPECT_FALSE(unlocks(""));
    EXPECT_TRUE(unlocks("qorin"));
}

TEST_F(FactoryUnlock, EnvironmentOverridesFileAndDefault) {
    writeSettingsFile("from-file\n");
    setenv(drive::FactoryCodeVariable, "s3cret code", 1);
    EXPECT_FALSE(unlocks("qorin"));
    EXPECT_FALSE(unlocks("from-file"));
    EXPECT_FALSE(unlocks("s3cret"));
    EXPECT_TRUE(unlocks("s3cret code"));

    // An empty variable is treated as unset, so the file's code applies again.
    setenv(drive::FactoryCodeVariable, "", 1);
    EXPECT_TRUE(unlocks("from-file"));
}

} // namespace
} // namespace pellam::testing
