#pragma once

#include <QByteArray>

// The pages that show the card replies the data driver receives, as the driver sees them: by name,
// with the page shown now, and each reply kind handed to the page's handler of that kind. The shell
// gives the program's pages; the driver never knows how pages are made.
class ReplyPages
{
public:
    enum class Reply {
        HdmiVersion,
        SCFPGARegister,
        Brightness,
        MCUAppVersion,
        MCUBootVersion,
        Contrast,
        ColorTemperature,
        Saturation,
        AndroidVersion
    };

    virtual ~ReplyPages() = default;
    // The name of the page shown now.
    virtual QByteArray currentName() const = 0;
    // Hands the reply to the page of that name; nothing when there is none.
    virtual void deliver(const QByteArray &page, Reply reply, const QByteArray &data) = 0;

    // The program's pages, once the shell has given them; null before.
    static ReplyPages *program() { return programSlot(); }
    static void setProgram(ReplyPages *pages) { programSlot() = pages; }

private:
    static ReplyPages *&programSlot()
    {
        static ReplyPages *pages = nullptr;
        return pages;
    }
};
