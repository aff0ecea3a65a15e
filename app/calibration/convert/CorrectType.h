#pragma once

// Correction type codes the receiving cards understand. The current type is one value for the
// whole process: the calibration and gap pages set it, every conversion, send and export reads it.
enum CorrectTypeCode : int {
    CorrectType_4P = 0,
    CorrectType_6P = 1,
    CorrectType_8P = 2,
    CorrectType_10P = 3,
    CorrectType_2P_LowGray = 4,
    CorrectType_1L = 5,
    CorrectType_2L = 6,
    CorrectType_3L = 7,
    CorrectType_4L = 8,
    CorrectType_CH = 9,
    CorrectType_CHZIP = 10,
    CorrectType_ALL = 11,
    CorrectType_DC_Lum = 12,
    CorrectType_DC_Chroma = 13,
};

// The ALL type sends a multi-layer file layer by layer, each with the layer type of its place:
// layers 0 to 4 as 1L, 2L, 3L, 4L and CH. Later layers have no type and are not sent.
constexpr int kAllTypeLayerCount = CorrectType_CH - CorrectType_1L + 1;

// Set on the GUI thread; conversion tasks on the thread pool read it while they run.
void setCurrentCorrectType(int code);
int currentCorrectType();
