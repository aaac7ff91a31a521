#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/.

The reply decoder's input is the pending command, then steps (see reply_decoder_fuzz.cpp):
0x00 len bytes: a block; 0x20 hi lo bytes: a longer block; 0x40/0x41 bytes: a 1004/1006-byte
block; 0x60 + n: n + 1 ticks; 0x80: a status poll tick; 0xA0 c: pending command c.
The frame codec's input is a pattern length, the pattern, then the subject text.
The two file readers take a file's bytes as stored (GBK text, CR LF line ends).
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))


def group(code, value):
    v = value & 0xFFFF
    hi, lo = v >> 8, v & 0xFF
    return bytes([code, hi, lo, (code + hi + lo) & 0xFF])


def block(b):
    return (bytes([0x00, len(b)]) if len(b) < 256 else bytes([0x20, len(b) >> 8, len(b) & 0xFF])) + b


def ticks(n):
    return bytes([0x60 + n - 1])


def write(target, name, data):
    path = os.path.join(HERE, "corpus", target, name)
    with open(path, "wb") as f:
        f.write(data)


def reply_decoder():
    t = "fuzz_reply_decoder"
    version = bytes.fromhex("4A 4A 4A 00 CA 14")
    params = bytes.fromhex("49 49") + b"".join(
        group(c, v) for c, v in [(154, 300), (130, 0x50), (129, 0x60), (157, 8000), (177, -1),
                                 (213, 15), (162, 4), (160, 2500), (161, 100), (209, 1)])
    status = b"".join(group(c, v) for c, v in
                      [(0x80, 1), (0xE1, 48), (0xE2, 300), (0xE3, -5), (0xE4, 1234), (0xE5, 7)])
    ramp = bytes((i * 7) & 0xFF for i in range(1004))
    write(t, "version_reply", bytes([74]) + block(version) + ticks(2))
    write(t, "parameter_block", bytes([73]) + block(params) + ticks(1))
    write(t, "status_block", bytes([128]) + block(status) + ticks(1))
    write(t, "scope_block_1004", bytes([253]) + block(ramp) + ticks(1))
    write(t, "scope_block_1006", bytes([253]) + block(b"\x00\x00" + ramp) + ticks(1))
    # Scope samples that look like a status block and like a parameter block.
    write(t, "scope_like_status", bytes([253]) + block(status + ramp[len(status):]))
    write(t, "scope_like_parameters", bytes([253]) + block(params + ramp[len(params):] + b"\x00\x00"))
    write(t, "scope_padded", bytes([253, 0x40]) + group(0x80, 0) + bytes([0x41, 0xFF, 0xFF, 0x00, 0x80]))
    write(t, "acknowledgement", bytes([26]) + block(bytes.fromhex("1A 06")) + ticks(1) +
          bytes([0xA0, 26]) + block(bytes.fromhex("1B 00")) + block(bytes.fromhex("00 00")))
    write(t, "conversation", bytes([74]) + ticks(1) + block(version) + ticks(1) + block(params) +
          bytes([0x80]) + block(status) + bytes([0x80]) + ticks(32) + bytes([0x7F]) * 6 +
          bytes([0x80]) + block(status[:7]) + block(status[7:]))
    rnd = random.Random(1)
    write(t, "garbage", bytes(rnd.randrange(256) for _ in range(300)))


def frame_codec():
    t = "fuzz_frame_codec"
    seeds = {
        "value_group": b"\x00" + b"9A 01 2C C7",
        "negative_group": b"\x00" + b"80 FF FE 7D",
        "reply_text": b"\x00" + b"49 49 9A 01 2C C7 82 00 50 D2",
        "lower_case": b"\x00" + b"4a 00 00 4a",
        "single_digits": b"\x00" + b"A B",
        "remove_point": b"\x01" + b"." + b"1.5",
        "remove_case": b"\x02" + b"ab" + b"xABabY",
        "integer": b"\x00" + b"-2147483648",
        "hex_integer": b"\x00" + b"  $7FFFFFFF",
        "float": b"\x00" + b" 1.5e3 ",
    }
    for name, data in seeds.items():
        write(t, name, data)
    rnd = random.Random(2)
    write(t, "garbage", bytes(rnd.randrange(256) for _ in range(200)))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def waveform_file():
    t = "fuzz_waveform_file"
    header = ["Soft version:1.6  /Driver Firmware:2.02", "Sampling period:1*80us",
              "CH1:4.PREF", "CH2:5.PFDB", "CH1   ,CH2   "]
    rows = ["%-6d,%-6d" % (k * 13 - 1600, (k * 7) % 300 - 32767) for k in range(250)]
    write(t, "saved_trace", crlf(header + rows))
    write(t, "header_only", crlf(header))
    write(t, "three_hundred_lines", crlf(header + rows + rows[:45]))
    write(t, "fast_drive", crlf([header[0], "Sampling period:3*62.5us"] + header[2:] + rows[:10]))
    write(t, "lone_line_ends", ("\n".join(header) + "\r" + "\r".join(rows[:20])).encode())
    write(t, "bad_period", crlf([header[0], "Sampling period:1*abcus"] + header[2:]))
    write(t, "bad_row", crlf(header + rows[:3] + ["56", "1,x"]))
    write(t, "channel_names_gbk", crlf(header[:2] + ["CH1:12.电流", "CH2:-1.位置"] + header[4:]))


def parameter_file():
    t = "fuzz_parameter_file"
    keys = ["EncPpr", "Enc_Offset", "Enc_Poles", "EncoderN", "RatedVoltage", "RatedCurrent",
            "Overload", "IqLimit", "Con_word", "Enb_word", "Pos_Mode", "AI_dead", "AI_repairP",
            "AI_repairN", "Pos_complete", "Pos_Set", "PosAcc", "PosDec", "Ele_gear_Num",
            "Ele_gear_Den", "KpP", "KdP", "KfP", "VLimit", "Speed_Set", "SpdAcc", "SpdDec",
            "KpV", "KiV", "KdV", "ILimit", "T_Re", "Iq_Set", "KpIq", "KiIq"]
    values = {"EncoderN": "1", "RatedVoltage": "2", "Con_word": "204", "Enb_word": "96",
              "Pos_Mode": "1", "RatedCurrent": "1.5", "IqLimit": "32000"}
    header = ["Soft version:1.6", "Drive version:2.03", "Save time:2024-03-05 07:08:09"]
    lines = ["%-13s=%s" % (k, values.get(k, str(100 + i))) for i, k in enumerate(keys)]
    write(t, "saved_set", crlf(header + lines))
    write(t, "version_zero", crlf([header[0], "Drive version:0", header[2]] + lines))
    write(t, "odd_lines", crlf(header + ["KpP   =  120  ", "kpp=1", " KpP=2", "KpP 3",
                                         "Con_word     =300", "KdP=5=6", "KpP=中文"]))
    write(t, "bad_word", crlf(header + lines[:8] + ["Con_word     =abc"] + lines[9:]))
    write(t, "bad_version", crlf([header[0], "Drive version:v2.x"] + lines))
    write(t, "two_lines", crlf(header[:2]))
    # A length that is a multiple of four: the target also writes and reads back a set.
    write(t, "first_keys", crlf(header + lines[:10]))
    write(t, "lone_line_ends", ("\r".join(header) + "\n" + "\n".join(lines)).encode())
    write(t, "not_gbk", b"\xff\xfe\r\nDrive version:\x81\r\n\x80\r\nKpP=\xb2")


if __name__ == "__main__":
    reply_decoder()
    frame_codec()
    waveform_file()
    parameter_file()
