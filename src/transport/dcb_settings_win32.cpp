/*
 * Turns the component's LineSettings into a Windows device-control block. Two switch helpers map
 * the DTR and RTS modes to the DCB's constants, and an ordinal cast carries data bits, parity and
 * stop bits over unchanged. toDcb zeroes the block, puts back the three fields it keeps, and fills
 * the rest from the settings, with binary mode and abort-on-error fixed.
 */
#include "transport/dcb_settings_win32.h"

namespace pellam::transport {

namespace {

BYTE dtrControl(TDtrControl control) {
    switch (control) {
    case TDtrControl::DtrEnable:
        return DTR_CONTROL_ENABLE;
    case TDtrControl::DtrDisable:
        return DTR_CONTROL_DISABLE;
    case TDtrControl::DtrHandshake:
        return DTR_CONTROL_HANDSHAKE;
    }
    // Reached only by a value outside the listed enumerators, which falls back to DTR on.
    return DTR_CONTROL_ENABLE;
}

BYTE rtsControl(TRtsControl control) {
    switch (control) {
    case TRtsControl::RtsEnable:
        return RTS_CONTROL_ENABLE;
    case TRtsControl::RtsDisable:
        return RTS_CONTROL_DISABLE;
    case TRtsControl::RtsHandshake:
        return RTS_CONTROL_HANDSHAKE;
    case TRtsControl::RtsTransmissionAvailable:
        return RTS_CONTROL_TOGGLE;
    }
    // As for DTR: an unlisted value leaves RTS on.
    return RTS_CONTROL_ENABLE;
}

// The enumerations' ordinals are the DCB's values: data bits 5 + ordinal, parity NOPARITY 0
// ... SPACEPARITY 4, stop bits ONESTOPBIT 0, ONE5STOPBITS 1, TWOSTOPBITS 2.
BYTE ordinal(auto value) {
    return static_cast<BYTE>(value);
}

} // namespace

void toDcb(const LineSettings& settings, DCB& dcb) {
    const DWORD length = dcb.DCBlength;
    const char eofChar = dcb.EofChar;
    const char eventChar = dcb.EvtChar;
    // Zeroing first means no field read by GetCommState survives except the three saved above;
    // whatever is not assigned below ends at zero.
    dcb = DCB{};
    dcb.DCBlength = length;
    dcb.EofChar = eofChar;
    dcb.EvtChar = eventChar;

    dcb.BaudRate = settings.BaudRate;
    dcb.fBinary = TRUE;
    dcb.fParity = settings.ParityCheck;
    dcb.fOutxCtsFlow = settings.Outx_CtsFlow;
    dcb.fOutxDsrFlow = settings.Outx_DsrFlow;
    dcb.fDtrControl = dtrControl(settings.DtrControl) & 0x3u; // a two-bit field
    dcb.fDsrSensitivity = settings.DsrSensitivity;
    dcb.fTXContinueOnXoff = settings.TxContinueOnXoff;
    dcb.fOutX = settings.Outx_XonXoffFlow;
    dcb.fInX = settings.Inx_XonXoffFlow;
    dcb.fErrorChar = settings.ReplaceWhenParityError;
    dcb.fNull = settings.IgnoreNullChar;
    dcb.fRtsControl = rtsControl(settings.RtsControl) & 0x3u;
    // Off, so a line error does not halt reads and writes until the error is cleared.
    dcb.fAbortOnError = FALSE;
    dcb.XonLim = settings.XonLimit;
    dcb.XoffLim = settings.XoffLimit;
    // The ordinal counts up from five data bits: an ordinal of 3 gives 8 bits.
    dcb.ByteSize = static_cast<BYTE>(5 + ordinal(settings.ByteSize));
    dcb.Parity = ordinal(settings.Parity);
    dcb.StopBits = ordinal(settings.StopBits);
    dcb.XonChar = static_cast<char>(settings.XonChar);
    dcb.XoffChar = static_cast<char>(settings.XoffChar);
    dcb.ErrorChar = static_cast<char>(settings.ReplacedChar);
}

} // namespace pellam::transport
