#pragma once

#include "ICorrectDataConvert.h"

#include <functional>
#include <memory>

// The converter of a correction type code; code 2 and any code outside the table give 8P.
std::unique_ptr<ICorrectDataConvert> createCorrectDataConvert(int code);

// Makes the converters in place of the table while set (the table's converter when it gives none);
// tests watch the conversions with it. Set and cleared on the thread that makes the converters.
using CorrectConverterMaker = std::function<std::unique_ptr<ICorrectDataConvert>(int code)>;
void setCorrectConverterMaker(CorrectConverterMaker maker);

// A port-block helper's converter choice for a send or export. With the type ALL and a
// multi-layer block, the layer being sent picks the type (layers 0 to 4: 1L, 2L, 3L, 4L, CH; a later
// layer has no type of its own and keeps ALL, which the send gives no data). A held
// converter of the chosen code stays; a new layer or CH converter moves currentLayer to the layer it
// reads (0 on a single-layer block).
void selectCorrectConverter(std::unique_ptr<ICorrectDataConvert> &converter, int code, int layerCount,
                            int &currentLayer);
