#include "CorrectConverterFactory.h"

#include "CorrectDataConvert.h"
#include "CorrectType.h"

namespace {

CorrectConverterMaker &converterMaker()
{
    static CorrectConverterMaker maker;
    return maker;
}

} // namespace

void setCorrectConverterMaker(CorrectConverterMaker maker)
{
    converterMaker() = std::move(maker);
}

std::unique_ptr<ICorrectDataConvert> createCorrectDataConvert(int code)
{
    if (const CorrectConverterMaker &maker = converterMaker()) {
        if (std::unique_ptr<ICorrectDataConvert> made = maker(code))
            return made;
    }
    switch (code) {
    case CorrectType_4P: return std::make_unique<CorrectDataConvert_4P>();
    case CorrectType_6P: return std::make_unique<CorrectDataConvert_6P>();
    case CorrectType_10P: return std::make_unique<CorrectDataConvert_10P>();
    case CorrectType_2P_LowGray: return std::make_unique<CorrectDataConvert_2P_LowGray>();
    case CorrectType_1L: return std::make_unique<CorrectDataConvert_1L>();
    case CorrectType_2L: return std::make_unique<CorrectDataConvert_2L>();
    case CorrectType_3L: return std::make_unique<CorrectDataConvert_3L>();
    case CorrectType_4L: return std::make_unique<CorrectDataConvert_4L>();
    case CorrectType_CH: return std::make_unique<CorrectDataConvert_CH>();
    case CorrectType_CHZIP: return std::make_unique<CorrectDataConvert_CHZIP>();
    case CorrectType_ALL: return std::make_unique<CorrectDataConvert_ALL>();
    case CorrectType_DC_Lum: return std::make_unique<CorrectDataConvert_DC_Lum>();
    case CorrectType_DC_Chroma: return std::make_unique<CorrectDataConvert_DC_Chroma>();
    default: return std::make_unique<CorrectDataConvert_8P>();
    }
}

void selectCorrectConverter(std::unique_ptr<ICorrectDataConvert> &converter, int code, int layerCount,
                            int &currentLayer)
{
    if (code == CorrectType_ALL && layerCount != 1 && currentLayer < kAllTypeLayerCount)
        code = currentLayer + CorrectType_1L;
    if (converter && converter->typeCode() == code)
        return;
    auto chosen = createCorrectDataConvert(code);
    if (code >= CorrectType_1L && code <= CorrectType_CH)
        currentLayer = layerCount != 1 ? code - CorrectType_1L : 0;
    converter = std::move(chosen);
}
