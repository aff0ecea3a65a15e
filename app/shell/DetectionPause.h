#pragma once

#include "DAPI.h"

// Pauses the background check of the sender card in use while it lives, so that a page's device
// calls do not collide with it. The quick form pauses and resumes with (false, 30000); the
// synchronous form, for reads and writes that must have the card to themselves, pauses with
// (true, -1) and resumes with (true, 30000).
class DetectionPause
{
public:
    enum class Form { Quick, Synchronous };

    explicit DetectionPause(Form form = Form::Quick)
        : m_sync(form == Form::Synchronous)
    {
        DAPI::StopCurrentUsingItemDetectServer(m_sync, m_sync ? -1 : kResumeTimeoutMs);
    }
    ~DetectionPause() { DAPI::StartCurrentUsingItemDetectServer(m_sync, kResumeTimeoutMs); }

    DetectionPause(const DetectionPause &) = delete;
    DetectionPause &operator=(const DetectionPause &) = delete;

private:
    static constexpr int kResumeTimeoutMs = 30000;
    bool m_sync;
};
