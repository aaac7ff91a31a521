// TEMPORARY: a copy of SendToDrive so the sequencer can be exercised on this branch before
// the connection handlers are merged. Drop this file (and its line in sources.cmake) in
// favour of the connection handlers' own SendToDrive.
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::SendToDrive(const std::string& frame) {
    if (Comm1.SendData(reinterpret_cast<const std::uint8_t*>(frame.data()),
                       static_cast<std::uint16_t>(frame.size()))) {
        TxCount += static_cast<std::int32_t>(frame.size());
        ShowTxCount();
    }
}

} // namespace pellam::ui
