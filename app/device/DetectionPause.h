#pragma once

#include <DAPI.h>

// Pauses the library's background check of the sender card in use while it lives, so that device
// calls do not collide with it. The quick form pauses and resumes with (false, 30000); the
// synchronous form, for reads and writes that must have the card to themselves, pauses with
// (true, -1), which waits for a check under way, and resumes with (true, 30000); the synchronous
// pause with a quick resume pauses as the synchronous form and resumes as the quick one.
class DetectionPause
{
public:
    enum class Form { Quick, Synchronous, SynchronousQuickResume };

    explicit DetectionPause(Form form = Form::Quick)
        : m_resumeSync(form == Form::Synchronous)
    {
        const bool pauseSync = form != Form::Quick;
        DAPI::StopCurrentUsingItemDetectServer(pauseSync, pauseSync ? -1 : kTimeoutMs);
    }
    ~DetectionPause() { DAPI::StartCurrentUsingItemDetectServer(m_resumeSync, kTimeoutMs); }

    DetectionPause(const DetectionPause &) = delete;
    DetectionPause &operator=(const DetectionPause &) = delete;

private:
    static constexpr int kTimeoutMs = 30000;
    const bool m_resumeSync;
};
