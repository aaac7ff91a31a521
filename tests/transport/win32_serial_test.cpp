// The Windows serial pieces that need no serial port: the device-control block built from the
// line properties, the port list read from the registry, the reasons under an open failure
// and the failures of OpenPort that come before any thread. Reading and writing a real line
// is tested under Wine against the simulated drive (scripts/wine-tests.sh).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "form/errors.h"
#include "form/texts.h"
#include "transport/comm.h"
#include "transport/comm_texts.h"
#include "transport/dcb_settings_win32.h"
#include "transport/notify_sink.h"
#include "transport/port_registry_win32.h"

namespace pellam::transport {
namespace {

// A DCB as GetCommState might return it: every flag set, so that a flag left alone shows.
DCB usedDcb() {
    // Filling with 0xFF sets every bitfield to 1, so any flag toDcb leaves alone shows up. EofChar
    // and EvtChar get values of their own to show they pass through untouched.
    DCB dcb;
    std::memset(&dcb, 0xFF, sizeof dcb);
    // DCBlength is set back after the fill, and the test then checks that toDcb leaves it at
    // sizeof(DCB).
    dcb.DCBlength = sizeof dcb;
    dcb.EofChar = 0x1A;
    dcb.EvtChar = 0x7E;
    return dcb;
}

// Only the rate and XON/XOFF flow move from the defaults, so the rest checks what the defaults
// become on Windows.
TEST(DcbSettings, TheWindowsLineIs57600EightNoneOneWithDtrAndRtsRaisedAndNoFlowControl) {
    LineSettings line;
    line.BaudRate = 57600;
    line.Outx_XonXoffFlow = false;
    line.Inx_XonXoffFlow = false;
    DCB dcb = usedDcb();
    toDcb(line, dcb);
    EXPECT_EQ(dcb.DCBlength, sizeof dcb);
    EXPECT_EQ(dcb.BaudRate, 57600u);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    EXPECT_EQ(dcb.fDtrControl, DTR_CONTROL_ENABLE);
    EXPECT_EQ(dcb.fRtsControl, RTS_CONTROL_ENABLE);
    EXPECT_EQ(dcb.fBinary, 1u);
    // The bitfields are copied into DWORD members, since C++ allows no reference to a bitfield.
    const struct {
        DWORD flag;
        const char* name;
    } cleared[] = {
        {dcb.fParity, "fParity"},
        {dcb.fOutxCtsFlow, "fOutxCtsFlow"},
        {dcb.fOutxDsrFlow, "fOutxDsrFlow"},
        {dcb.fDsrSensitivity, "fDsrSensitivity"},
        {dcb.fOutX, "fOutX"},
        {dcb.fInX, "fInX"},
        {dcb.fErrorChar, "fErrorChar"},
        {dcb.fNull, "fNull"},
        {dcb.fAbortOnError, "fAbortOnError"},
    };
    for (const auto& [flag, name] : cleared) {
        EXPECT_EQ(flag, 0u) << name;
    }
    EXPECT_EQ(dcb.EofChar, 0x1A) << "kept as read";
    EXPECT_EQ(dcb.EvtChar, 0x7E) << "kept as read";
    // XonChar 17, XoffChar 19 and both limits of 500 come from the defaults.
    EXPECT_EQ(dcb.XonChar, 17);
    EXPECT_EQ(dcb.XoffChar, 19);
    EXPECT_EQ(dcb.XonLim, 500);
    EXPECT_EQ(dcb.XoffLim, 500);
}

// The XON/XOFF properties keep their defaults here, so fOutX and fInX are expected set.
TEST(DcbSettings, EveryPropertyReachesItsField) {
    LineSettings line;
    line.BaudRate = 1234;
    line.ParityCheck = true;
    line.Outx_CtsFlow = true;
    line.Outx_DsrFlow = true;
    line.DsrSensitivity = true;
    line.TxContinueOnXoff = false;
    line.ReplaceWhenParityError = true;
    line.IgnoreNullChar = true;
    line.XonLimit = 100;
    line.XoffLimit = 200;
    line.XonChar = 0x11;
    line.XoffChar = 0x13;
    line.ReplacedChar = '?';
    DCB dcb = usedDcb();
    toDcb(line, dcb);
    EXPECT_EQ(dcb.BaudRate, 1234u) << "any rate goes to the driver, which may refuse it";
    EXPECT_EQ(dcb.fParity, 1u);
    EXPECT_EQ(dcb.fOutxCtsFlow, 1u);
    EXPECT_EQ(dcb.fOutxDsrFlow, 1u);
    EXPECT_EQ(dcb.fDsrSensitivity, 1u);
    EXPECT_EQ(dcb.fTXContinueOnXoff, 0u);
    EXPECT_EQ(dcb.fOutX, 1u);
    EXPECT_EQ(dcb.fInX, 1u);
    // fErrorChar follows ReplaceWhenParityError and carries ReplacedChar into ErrorChar.
    EXPECT_EQ(dcb.fErrorChar, 1u);
    EXPECT_EQ(dcb.fNull, 1u);
    EXPECT_EQ(dcb.XonLim, 100);
    EXPECT_EQ(dcb.XoffLim, 200);
    EXPECT_EQ(dcb.ErrorChar, '?');

    // Each row sets the five enum properties together and lists the DCB constants they must
    // become. RtsTransmissionAvailable maps to RTS_CONTROL_TOGGLE, and 1.5 stop bits keep their
    // own ONE5STOPBITS here.
    const struct {
        TByteSize size;
        TParity parity;
        TStopBits stop;
        TDtrControl dtr;
        TRtsControl rts;
        BYTE byteSize, dcbParity, stopBits;
        DWORD dtrControl, rtsControl;
    } framings[] = {
        {TByteSize::_5, TParity::Odd, TStopBits::_1_5, TDtrControl::DtrDisable,
         TRtsControl::RtsDisable, 5, ODDPARITY, ONE5STOPBITS, DTR_CONTROL_DISABLE,
         RTS_CONTROL_DISABLE},
        {TByteSize::_7, TParity::Even, TStopBits::_2, TDtrControl::DtrHandshake,
         TRtsControl::RtsHandshake, 7, EVENPARITY, TWOSTOPBITS, DTR_CONTROL_HANDSHAKE,
         RTS_CONTROL_HANDSHAKE},
        {TByteSize::_6, TParity::Mark, TStopBits::_1, TDtrControl::DtrEnable,
         TRtsControl::RtsTransmissionAvailable, 6, MARKPARITY, ONESTOPBIT, DTR_CONTROL_ENABLE,
         RTS_CONTROL_TOGGLE},
        {TByteSize::_8, TParity::Space, TStopBits::_1, TDtrControl::DtrEnable,
         TRtsControl::RtsEnable, 8, SPACEPARITY, ONESTOPBIT, DTR_CONTROL_ENABLE,
         RTS_CONTROL_ENABLE},
    };
    for (const auto& f : framings) {
        LineSettings framed;
        framed.ByteSize = f.size;
        framed.Parity = f.parity;
        framed.StopBits = f.stop;
        framed.DtrControl = f.dtr;
        framed.RtsControl = f.rts;
        DCB out = usedDcb();
        toDcb(framed, out);
        // The row index comes from the element's address, since a range-for gives none.
        const int row = static_cast<int>(&f - framings);
        EXPECT_EQ(out.ByteSize, f.byteSize) << row;
        EXPECT_EQ(out.Parity, f.dcbParity) << row;
        EXPECT_EQ(out.StopBits, f.stopBits) << row;
        EXPECT_EQ(out.fDtrControl, f.dtrControl) << row;
        EXPECT_EQ(out.fRtsControl, f.rtsControl) << row;
    }
}

// A registry key of the test's own under HKCU, removed when the test ends.
class RegistryKey {
public:
    // Any tree left by an earlier run is deleted before the key is created, and again in the
    // destructor. The results of the registry calls are not checked.
    explicit RegistryKey(const wchar_t* path) : path_(path) {
        RegDeleteTreeW(HKEY_CURRENT_USER, path_);
        RegCreateKeyExW(HKEY_CURRENT_USER, path_, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr);
    }
    ~RegistryKey() {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_);
    }
    void set(const wchar_t* name, const std::wstring& text, bool countTheZero = true) {
        // wchar_t is two bytes on Windows, so "COM1" is 8 bytes, or 10 with the terminating zero.
        // Leaving the zero out copies a driver that writes the string without it.
        const auto bytes = static_cast<DWORD>((text.size() + (countTheZero ? 1 : 0)) * 2);
        RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
    }
    void setNumber(const wchar_t* name, DWORD value) {
        RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
    }

private:
    const wchar_t* path_;
    HKEY key_ = nullptr;
};

// The value written without its zero still reads as COM1, and the empty string and the REG_DWORD
// value are skipped. The order is COM1, COM10, COM2, as in the Linux sort.
TEST(PortRegistry, ListsTheStringValuesInTextOrderAsOnLinux) {
    const wchar_t* path = L"Software\\PellamServoTests\\SERIALCOMM";
    RegistryKey key(path);
    key.set(L"\\Device\\Serial0", L"COM10");
    key.set(L"\\Device\\Serial1", L"COM2");
    key.set(L"\\Device\\VCP0", L"COM1", false); // a driver that did not count the zero
    key.set(L"\\Device\\Empty", L"");
    key.setNumber(L"NotAPort", 7);
    EXPECT_EQ(portsInRegistry(HKEY_CURRENT_USER, path),
              (std::vector<std::string>{"COM1", "COM10", "COM2"}));
    // A key that does not exist gives an empty list.
    EXPECT_TRUE(portsInRegistry(HKEY_CURRENT_USER, L"Software\\PellamServoTests\\Missing").empty());
}

// systemReason puts the system's message in both language fields with its trailing line break
// removed. Only for ERROR_ACCESS_DENIED does it add the device-in-use hint: after a line break in
// English, and somewhere in the Chinese text.
TEST(CommTextsWin32, TheSystemsReasonAndForAccessDeniedThatTheDeviceIsInUse) {
    const form::ErrorDetail missing = systemReason(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing.english.empty());
    EXPECT_EQ(missing.english, missing.chinese) << "the system's words in both languages";
    EXPECT_EQ(missing.english.find(form::texts::DeviceInUse.english), std::string::npos);
    EXPECT_EQ(missing.english.find('\n'), std::string::npos) << "no line end of the system's";

    const form::ErrorDetail denied = systemReason(ERROR_ACCESS_DENIED);
    const std::string hint = std::string("\n") + form::texts::DeviceInUse.english;
    ASSERT_GT(denied.english.size(), hint.size());
    EXPECT_EQ(denied.english.substr(denied.english.size() - hint.size()), hint);
    EXPECT_NE(denied.chinese.find(form::texts::DeviceInUse.chinese), std::string::npos);
}

// COM199 fails at the open itself, while the NUL device opens but fails buffer setup. Either way
// the component must end closed with session 0, refuse to send and accept a ClosePort call.
TEST(TCommWin32, OpenFailuresBeforeTheThreadsLeaveTheComponentClosed) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"COM199", "Error opening serial port"},    // no such port
        {"\\\\.\\NUL", "Cannot setup comm buffer"}, // a device, but not a serial port
    };
    for (const auto& c : cases) {
        ManualNotifySink sink;
        TComm comm(sink);
        comm.setCommName(c.name);
        try {
            comm.OpenPort();
            // Reached only if OpenPort returned without throwing. An exception other than
            // ECommsError is not caught here and fails the test.
            ADD_FAILURE() << c.name << " opened";
        } catch (const form::ECommsError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
            EXPECT_FALSE(e.detail().english.empty()) << c.name;
        }
        EXPECT_FALSE(comm.isOpen()) << c.name;
        EXPECT_EQ(comm.session(), 0u) << c.name;
        const std::uint8_t byte = 0x55;
        EXPECT_FALSE(comm.SendData(&byte, 1)) << c.name;
        comm.ClosePort(); // nothing to do, and no harm
    }
}

} // namespace
} // namespace pellam::transport
