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

// The backlight is the card's brightness: 0.55 is brightness 55.
bool setBrightness(SimBusContext &context, float backlight)
{
    if (!(backlight >= 0.0f && backlight <= 1.0f))
        return false;
    return onCard(context, [backlight](SimSenderCard &card) { card.brightness = int(std::lround(backlight * 100.0f)); });
}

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
    return setBrightness(m_context, backlight);
}

bool SimBusService<IBacklightService>::setBacklightWithUi(float backlight, bool)
{
    return setBrightness(m_context, backlight);
}

float SimBusService<IBacklightService>::getBacklight()
{
    return m_context.read<float>([](const SimSenderCard &card) { return float(card.brightness) / 100.0f; });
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
    return storeLevel<Contrast>(m_context, ratio);
}

float SimBusService<IConstrastService>::getConstrast()
{
    return value<Contrast>(m_context);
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

bool SimBusService<IColortempService>::setCurColortemp(std::string colortemp)
{
    return choose<Colortemps, Colortemp>(m_context, colortemp);
}

std::string SimBusService<IColortempService>::getCurColortemp()
{
    return value<Colortemp>(m_context);
}

bool SimBusService<IColortempService>::setRgbGain(EnumRgbType type, float value)
{
    const std::string channel = ferrolink::enumToString(type);
    if (channel.empty() || !std::isfinite(value))
        return false;
    return change<RgbGains>(m_context, [&](GainMap &gains) {
        gains[channel] = value;
        return true;
    });
}

float SimBusService<IColortempService>::getRgbGain(EnumRgbType type)
{
    const GainMap gains = SimBusAccess::value<RgbGains>(m_context);
    const auto found = gains.find(ferrolink::enumToString(type));
    return found == gains.end() ? 1.0f : found->second;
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
