// The reply decoder: Comm1ReceiveData, called with each block the serial component
// received. It counts the bytes, recognises the reply and completes the pending exchange:
// an acknowledgement, a parameter block (every reply code of the parameter table into its
// held value and control), the version reply (which queues the read of all parameters), a
// status block (each group to the live status display) or a scope block (to the plot).

#include "protocol/reply_decoder.h"

#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "protocol/parameter_io.h"
#include "protocol/stage_tables.h"
#include "ui/frm_main.h"
#include "ui/traffic_counter.h"

namespace pellam::protocol {
namespace {

constexpr std::size_t kScopeBlock = 1004;
constexpr std::size_t kScopeBlockWithLead = 1006;
constexpr std::size_t kGroupBytes = 4;
constexpr std::size_t kGroupChars = 11; // one value group in hex text: "9A 01 2C C7"

std::uint8_t byteAt(const std::string& block, std::size_t i) {
    return static_cast<std::uint8_t>(block[i]);
}

bool startsWith(const std::string& block, std::uint8_t first, std::uint8_t second) {
    return block.size() > 2 && byteAt(block, 0) == first && byteAt(block, 1) == second;
}

// Calls visit(code, group) for each value group of the block from a byte offset on: the
// group's code byte and its parsed value. Groups sit every 4 bytes; in the hex text every
// 12 characters.
template <typename Visit>
void forEachGroup(const std::string& block, const std::string& hex, std::size_t from, Visit visit) {
    for (std::size_t offset = from; offset < block.size(); offset += kGroupBytes) {
        visit(byteAt(block, offset), ParseValueGroup(hex.substr(3 * offset, kGroupChars)));
    }
}

} // namespace

ReplyKind classifyReply(const std::string& block, std::int32_t activeCommand) {
    const std::size_t length = block.size();
    if (length == 2) {
        const int first = byteAt(block, 0);
        return first == activeCommand || first == 0 ? ReplyKind::Acknowledgement : ReplyKind::None;
    }
    // Scope samples can begin with any bytes, so a block of scope length is never taken for
    // a status or parameter block.
    if (length == kScopeBlock || length == kScopeBlockWithLead) {
        return ReplyKind::ScopeBlock;
    }
    if (startsWith(block, 0x49, 0x49) && (length - 2) % 4 == 0) {
        return ReplyKind::ParameterBlock;
    }
    if (startsWith(block, 0x4A, 0x4A) && length == 6) {
        return ReplyKind::VersionReply;
    }
    if (length > 2 && byteAt(block, 0) == 0x80 && length % 4 == 0) {
        return ReplyKind::StatusBlock;
    }
    return ReplyKind::None;
}

void decodeScopeSamples(const std::string& block,
                        std::span<std::int32_t, ScopeSampleCount> samples) {
    const std::size_t lead = block.size() == kScopeBlockWithLead ? 2 : 0;
    for (std::size_t j = 0; j < ScopeSampleCount; ++j) {
        const auto low = byteAt(block, lead + 2 * j);
        const auto high = byteAt(block, lead + 2 * j + 1);
        samples[j] = static_cast<std::int16_t>(static_cast<std::uint16_t>(high * 256 + low));
    }
}

namespace {

using ui::TFrmMain;

bool isSpeedChannel(const form::ComboBox& list) {
    return list.ItemIndex == 6 || list.ItemIndex == 7; // VREF, VFDB
}

void toRpm(std::span<std::int32_t> samples) {
    for (std::int32_t& sample : samples) {
        sample = drive::registerToRpmRounded(sample);
    }
}

void takeAcknowledgement(TFrmMain& form) {
    form.ActiveCommand = 0;
    form.ResendTicks = 0;
    form.SilentTicks = 0;
}

// Marks the capture complete when it goes out of scope, so the exchange ends even when the
// plot fails on an axis limit; otherwise the capture would be started again after every
// wait and the same error shown each time.
class CaptureCompletion {
public:
    explicit CaptureCompletion(TFrmMain& form) : form_(form) {}
    CaptureCompletion(const CaptureCompletion&) = delete;
    CaptureCompletion& operator=(const CaptureCompletion&) = delete;
    ~CaptureCompletion() {
        form_.ScopeWaitTicks = 0;
        form_.ActiveCommand = 0;
        form_.SilentTicks = 0;
        setProgress(form_, 100);
        form_.Comm1.setReadIntervalTimeout(100);
    }

private:
    TFrmMain& form_;
};

void takeScopeBlock(TFrmMain& form, const std::string& block) {
    std::span<std::int32_t, ScopeSampleCount> samples(form.ScopeSamples);
    decodeScopeSamples(block, samples);
    if (isSpeedChannel(form.CH1ComboBox)) {
        toRpm(samples.first(251));
    }
    if (isSpeedChannel(form.CH2ComboBox)) {
        toRpm(samples.last(251));
    }
    const CaptureCompletion completion(form);
    form.OSCShow();
}

void takeParameterBlock(TFrmMain& form, const std::string& block, const std::string& hex) {
    form.SilentTicks = 0;
    form.ActiveCommand = 0;
    setProgress(form, 100);
    forEachGroup(block, hex, 2, [&form](int code, const ValueGroup& group) {
        if (group.ok == 0) {
            return; // a group that fails its check is skipped
        }
        for (const drive::ParameterRow* row : drive::rowsForReplyCode(code)) {
            showReply(form, *row, group.value);
        }
    });
    form.ControlModeRefresh();
}

void takeVersionReply(TFrmMain& form, const std::string& hex) {
    form.ActiveCommand = CmdReadAll; // read every parameter next
    form.ResendTicks = 0;
    setProgress(form, 0);
    // The check is not tested: a damaged group reads as version 0.
    form.DriveVersion = ParseValueGroup(hex.substr(6, kGroupChars)).value;
    form.versionEdit.Text = drive::versionText(form.DriveVersion);
    form.SilentTicks = 0;
}

void takeStatusBlock(TFrmMain& form, const std::string& block, const std::string& hex) {
    form.SilentTicks = 0;
    form.ActiveCommand = 0;
    setProgress(form, 100);
    // A group that fails its check shows 0.
    forEachGroup(block, hex, 0, [&form](int code, const ValueGroup& group) {
        form.ShowStatusValue(code, group.value);
    });
}

} // namespace

void decodeReply(TFrmMain& form, const std::string& block) {
    form.RxCount = ui::addWrapping(form.RxCount, block.size());
    form.ShowRxCount();
    const std::string hex = BytesToHexText(block);
    switch (classifyReply(block, form.ActiveCommand)) {
    case ReplyKind::Acknowledgement:
        takeAcknowledgement(form);
        break;
    case ReplyKind::ScopeBlock:
        takeScopeBlock(form, block);
        break;
    case ReplyKind::ParameterBlock:
        takeParameterBlock(form, block, hex);
        break;
    case ReplyKind::VersionReply:
        takeVersionReply(form, hex);
        break;
    case ReplyKind::StatusBlock:
        takeStatusBlock(form, block, hex);
        break;
    case ReplyKind::None:
        break;
    }
}

} // namespace pellam::protocol

namespace pellam::ui {

void TFrmMain::Comm1ReceiveData(const std::uint8_t* buffer, std::uint16_t length) {
    // The buffer is valid only during the call.
    const std::string block =
        length == 0 ? std::string() : std::string(reinterpret_cast<const char*>(buffer), length);
    protocol::decodeReply(*this, block);
}

} // namespace pellam::ui
