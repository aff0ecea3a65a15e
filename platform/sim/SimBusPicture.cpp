// The picture, audio and display services of a simulated bus device.
#include "SimBusServices.h"

#include <algorithm>
#include <cmath>

using namespace SimBusAccess;
using namespace SimBusState;

namespace {

constexpr int kEdidSize = 256;
constexpr int kMaxSide = 65535;

bool isIn(const TextList &list, const std::string &name)
{
    return std::find(list.cbegin(), list.cend(), name) != list.cend();
}

// Makes a name of the list current.
template<class ListKey, class CurrentKey>
bool choose(SimBusContext &context, const std::string &name)
{
    return storeIf<CurrentKey>(context, name, [&name](const SimSenderCard &card) { return isIn(get<ListKey>(card), name); });
}

// Levels are kept in the saved JSON state, which has no NaN or infinity.
template<class Key>
bool storeLevel(SimBusContext &context, float level)
{
    return std::isfinite(level) && store<Key>(context, level);
}

bool validResolution(const ::Resolution &resolution)
{
    return resolution.getWidth() > 0 && resolution.getHeight() > 0 && resolution.getFrequency() > 0;
}

// The levels the device-control library also reads are the card's own, in hundredths: a
// backlight of 0.55 is brightness 55, a contrast of 0.25 contrast 25, a gain of 1.0 gain 100. A
// level outside 0 to `most` is refused.
bool setLevel(SimBusContext &context, int SimSenderCard::*field, float level, float most = 1.0f)
{
    if (!(level >= 0.0f && level <= most))
        return false;
    return onCard(context, [field, level](SimSenderCard &card) { card.*field = int(std::lround(level * 100.0f)); });
}

float levelOf(const SimBusContext &context, int SimSenderCard::*field)
{
    return context.read<float>([field](const SimSenderCard &card) { return float(card.*field) / 100.0f; });
}

// The card's gain of that channel; null for a channel that is none of the three.
int SimSenderCard::*gainOf(EnumRgbType type)
{
    switch (type) {
    case EnumRgbType::type_R:
        return &SimSenderCard::gainRed;
    case EnumRgbType::type_G:
        return &SimSenderCard::gainGreen;
    case EnumRgbType::type_B:
        return &SimSenderCard::gainBlue;
    }
    return nullptr;
}

constexpr float kMostGain = 2.55f;

} // namespace

// Audio and volume.

bool SimBusService<IAudioService>::setSource(int channelId)
{
    const std::vector<ChannelEntity> channels = value<Channels>(m_context);
    const bool known = std::any_of(channels.cbegin(), channels.cend(),
                                   [channelId](const ChannelEntity &channel) { return channel.getId() == channelId; });
    return known && store<AudioSource>(m_context, channelId);
}

int SimBusService<IAudioService>::getSource()
{
    return value<AudioSource>(m_context);
}

bool SimBusService<IVolumeService>::updateVolume(float volume)
{
    return storeLevel<Volume>(m_context, volume);
}

float SimBusService<IVolumeService>::getCurrentVolume()
{
    return value<Volume>(m_context);
}

// Backlight, contrast and saturation.

bool SimBusService<IBacklightService>::setBacklight(float backlight)
{
    return setLevel(m_context, &SimSenderCard::brightness, backlight);
}

bool SimBusService<IBacklightService>::setBacklightWithUi(float backlight, bool)
{
    return setLevel(m_context, &SimSenderCard::brightness, backlight);
}

float SimBusService<IBacklightService>::getBacklight()
{
    return levelOf(m_context, &SimSenderCard::brightness);
}

bool SimBusService<IBacklightService>::isFullRange()
{
    return value<FullRange>(m_context);
}

bool SimBusService<IBacklightService>::setFullRange(bool fullRange)
{
    return store<FullRange>(m_context, fullRange);
}

bool SimBusService<IConstrastService>::setConstrast(float ratio)
{
    return setLevel(m_context, &SimSenderCard::contrast, ratio);
}

float SimBusService<IConstrastService>::getConstrast()
{
    return levelOf(m_context, &SimSenderCard::contrast);
}

bool SimBusService<ISaturationService>::setSaturation(float saturation)
{
    return storeLevel<Saturation>(m_context, saturation);
}

float SimBusService<ISaturationService>::getSaturation()
{
    return value<Saturation>(m_context);
}

// Colour temperature: the presets and a gain per colour channel.

std::vector<std::string> SimBusService<IColortempService>::getColortempList()
{
    return value<Colortemps>(m_context);
}

// A name the device-control library has a code for is the card's colour temperature; a name of a
// list described otherwise is the bus part's alone, and stays the current one until another is
// chosen.
bool SimBusService<IColortempService>::setCurColortemp(std::string colortemp)
{
    const quint8 code = simColourTemperatureCode(QString::fromStdString(colortemp));
    return m_context.write<bool>(
        [&](SimSenderCard &card) {
            if (!isIn(get<Colortemps>(card), colortemp))
                return false;
            if (code == 0) {
                set<Colortemp>(card, colortemp);
                return true;
            }
            card.setColourTemperature(code);
            return true;
        },
        false);
}

std::string SimBusService<IColortempService>::getCurColortemp()
{
    return m_context.read<std::string>([](const SimSenderCard &card) {
        if (card.busPart.contains(QLatin1String(Colortemp::jsonKey)))
            return get<Colortemp>(card);
        return simColourTemperatureName(card.colourTemperature).toStdString();
    });
}

bool SimBusService<IColortempService>::setRgbGain(EnumRgbType type, float value)
{
    int SimSenderCard::*gain = gainOf(type);
    return gain && setLevel(m_context, gain, value, kMostGain);
}

float SimBusService<IColortempService>::getRgbGain(EnumRgbType type)
{
    int SimSenderCard::*gain = gainOf(type);
    return gain ? levelOf(m_context, gain) : 1.0f;
}

// Gamma curves by name.

std::vector<std::string> SimBusService<IGammaService>::getSupportGamma()
{
    std::vector<std::string> names;
    for (const auto &[name, data] : value<Gammas>(m_context))
        names.push_back(name);
    return names;
}

std::string SimBusService<IGammaService>::getCurrentGamma()
{
    return value<Gamma>(m_context);
}

bool SimBusService<IGammaService>::enableGamma(std::string gamma)
{
    return storeIf<Gamma>(m_context, gamma, [&gamma](const SimSenderCard &card) { return get<Gammas>(card).count(gamma) > 0; });
}

// A curve of a new name joins the list.
bool SimBusService<IGammaService>::setData(std::string gamma, ByteBufferEntity data)
{
    if (gamma.empty())
        return false;
    return change<Gammas>(m_context, [&](BufferMap &gammas) {
        gammas[gamma] = data;
        return true;
    });
}

ByteBufferEntity SimBusService<IGammaService>::getData(std::string gamma)
{
    const BufferMap gammas = value<Gammas>(m_context);
    const auto found = gammas.find(gamma);
    return found == gammas.end() ? ByteBufferEntity() : found->second;
}

// Ratio and scene presets.

std::vector<std::string> SimBusService<IRatioService>::getRatioList()
{
    return value<Ratios>(m_context);
}

bool SimBusService<IRatioService>::setCurRatio(std::string ratio)
{
    return choose<Ratios, Ratio>(m_context, ratio);
}

std::string SimBusService<IRatioService>::getCurRatio()
{
    return value<Ratio>(m_context);
}

std::vector<std::string> SimBusService<IScenarioService>::getScenarioList()
{
    return value<Scenarios>(m_context);
}

bool SimBusService<IScenarioService>::setCurScenario(std::string scenario)
{
    return choose<Scenarios, Scenario>(m_context, scenario);
}

std::string SimBusService<IScenarioService>::getCurScenario()
{
    return value<Scenario>(m_context);
}

// On/off switches; the bypass is the card's HDMI bypass.

bool SimBusService<IBlackScreenService>::enable(bool enable)
{
    return store<BlackScreen>(m_context, enable);
}

bool SimBusService<IBlackScreenService>::isEnable()
{
    return value<BlackScreen>(m_context);
}

bool SimBusService<ILockScreenService>::enable(bool enable)
{
    return store<LockScreen>(m_context, enable);
}

bool SimBusService<ILockScreenService>::isEnable()
{
    return value<LockScreen>(m_context);
}

bool SimBusService<ILowDelayService>::enable(bool enable)
{
    return store<LowDelay>(m_context, enable);
}

bool SimBusService<ILowDelayService>::isEnable()
{
    return value<LowDelay>(m_context);
}

bool SimBusService<IBypassService>::enable(bool enable)
{
    return onCard(m_context, [enable](SimSenderCard &card) { card.hdmiByPass = enable; });
}

bool SimBusService<IBypassService>::isEnable()
{
    return m_context.read<bool>([](const SimSenderCard &card) { return card.hdmiByPass; });
}

bool SimBusService<IOverclockingService>::setFrequency(int frequency)
{
    return frequency > 0 && store<Frequency>(m_context, frequency);
}

int SimBusService<IOverclockingService>::getFrequency()
{
    return value<Frequency>(m_context);
}

bool SimBusService<IOverclockingService>::enable(bool enable)
{
    return store<Overclocking>(m_context, enable);
}

bool SimBusService<IOverclockingService>::isEnable()
{
    return value<Overclocking>(m_context);
}

// Test patterns.

bool SimBusService<ITestModeService>::enableTestMode(EnumTestMode teseMode)
{
    return store<TestMode>(m_context, teseMode);
}

EnumTestMode SimBusService<ITestModeService>::getCurrentTestMode()
{
    return value<TestMode>(m_context);
}

bool SimBusService<ITestModeService>::setSpeed(int speed)
{
    return speed >= 0 && store<TestSpeed>(m_context, speed);
}

int SimBusService<ITestModeService>::getSpeed()
{
    return value<TestSpeed>(m_context);
}

// Display area, video resolution and the EDID images (the wall's, by input channel).

// The area's size is the one the card loads its picture in (the HDMI chip's display area, 1 to 65535
// pixels a side); its frequency the bus part keeps.
bool SimBusService<IDisplayAreaService>::setArea(::Resolution resolution, bool)
{
    if (!validResolution(resolution) || resolution.getWidth() > kMaxSide || resolution.getHeight() > kMaxSide)
        return false;
    return onCard(m_context, [&resolution](SimSenderCard &card) {
        card.hdmi.displayArea = QSize(resolution.getWidth(), resolution.getHeight());
        set<DisplayFrequency>(card, resolution.getFrequency());
    });
}

::Resolution SimBusService<IDisplayAreaService>::getArea()
{
    return m_context.read<::Resolution>([](const SimSenderCard &card) {
        ::Resolution area;
        area.setWidth(card.hdmi.displayArea.width());
        area.setHeight(card.hdmi.displayArea.height());
        area.setFrequency(get<DisplayFrequency>(card));
        return area;
    });
}

// The wall keeps 256-byte images for channels 0 to 255; anything else is refused.
bool SimBusService<IResolutionService>::setEDID(ByteBufferEntity info, int id)
{
    const std::vector<char> &data = info.getData();
    if (id < 0 || id > 255 || data.size() != std::size_t(kEdidSize))
        return false;
    return onCard(m_context, [&](SimSenderCard &card) { card.edidImages.insert(id, QByteArray(data.data(), kEdidSize)); });
}

ByteBufferEntity SimBusService<IResolutionService>::getEDID(int id)
{
    return m_context.read<ByteBufferEntity>([id](const SimSenderCard &card) {
        ByteBufferEntity image;
        if (id < 0 || id > 255)
            return image;
        const QByteArray bytes = card.edidImages.value(id, QByteArray(kEdidSize, '\0'));
        image.setData(std::vector<char>(bytes.cbegin(), bytes.cend()));
        image.setLength(bytes.size());
        return image;
    });
}

::Resolution SimBusService<IResolutionService>::getResolution()
{
    return value<VideoResolution>(m_context);
}

bool SimBusService<IResolutionService>::setResolution(::Resolution buffer)
{
    return validResolution(buffer) && store<VideoResolution>(m_context, buffer);
}
