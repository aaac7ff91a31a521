#pragma once
// How the line properties of TComm become the device-control block of a Windows port
// (GetCommState / SetCommState). The mapping is a pure function on a DCB, so it is checked
// without a port. Windows takes every property as it is: the driver itself replaces bytes
// with parity errors (fErrorChar, ErrorChar) and discards zero bytes (fNull), runs the
// RTS/CTS, DSR/DTR and XON/XOFF handshakes and the RTS toggle; a rate or a combination the
// driver does not support makes SetCommState fail, and the port keeps what it had.

#include <windows.h>

#include "transport/line_settings.h"

namespace pellam::transport {

// Rebuilds dcb from the settings: the flag word from nothing (binary mode on, every flag not
// named by a setting off, abort-on-error among them), the rate, limits, framing and the
// characters. DCBlength, the end-of-file and the event characters stay as they were.
void toDcb(const LineSettings& settings, DCB& dcb);

} // namespace pellam::transport
