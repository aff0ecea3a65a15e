// libFuzzer target over the register data as text: the hexadecimal text a user edits in the
// receiving-card page's register box (and the register file's bytes shown in it). The input is read
// as UTF-8 text, and its bytes as register bytes. Invariants: text that reads gives bytes whose
// canonical text reads back to the same bytes, and any bytes survive their canonical text; refused
// text gives no bytes.

#include <FuzzSupport.h>
#include <VDLUIHelper.h>

#include <cstdint>

using fuzzsupport::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    if (size > 256 * 1024)
        return 0;
    const QByteArray raw(reinterpret_cast<const char *>(data), int(size));

    bool ok = false;
    const QByteArray bytes = VDLUIHelper::hexStrToByteArray(QString::fromUtf8(raw), &ok);
    if (!ok && !bytes.isEmpty())
        fail("refused register text gave bytes");
    if (ok) {
        bool again = false;
        if (VDLUIHelper::hexStrToByteArray(VDLUIHelper::byteArrayToHexStr(bytes), &again) != bytes || !again)
            fail("register text read, written and read again gives other bytes");
    }

    const QString canonical = VDLUIHelper::byteArrayToHexStr(raw);
    if (canonical.size() != (raw.isEmpty() ? 0 : 3 * raw.size() - 1))
        fail("the canonical text of register bytes is not three characters a byte");
    bool back = false;
    if (VDLUIHelper::hexStrToByteArray(canonical, &back) != raw || !back)
        fail("register bytes written as text read back differently");
    return 0;
}
