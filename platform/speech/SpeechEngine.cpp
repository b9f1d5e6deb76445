// The speech engine on its worker thread.
#include "platform/speech/SpeechEngine.h"

#include "platform/speech/AudioBus.h"
#include "platform/speech/EnglishWordList.h"
#include "platform/speech/VoiceText.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <future>

namespace platform {

namespace {

struct SynthContext {
    const SpeechEngine::Sink* sink;
    int engineRate;
};

std::atomic<quint64> gCurrentGeneration{1};

std::vector<qint16> toBusRate(const short* wav, int count, int rate)
{
    if (rate == AudioBus::sampleRate)
        return std::vector<qint16>(wav, wav + count);
    const qsizetype outCount = qsizetype(qint64(count) * AudioBus::sampleRate / rate);
    std::vector<qint16> out(static_cast<size_t>(outCount));
    for (qsizetype i = 0; i < outCount; ++i) {
        const double pos = double(i) * rate / AudioBus::sampleRate;
        const int a = int(pos);
        const int b = std::min(a + 1, count - 1);
        const double f = pos - a;
        out[size_t(i)] = qint16(wav[a] * (1 - f) + wav[b] * f);
    }
    return out;
}

int synthCallback(short* wav, int count, espeak_EVENT* events)
{
    auto* ctx = static_cast<SynthContext*>(events ? events->user_data : nullptr);
    if (!ctx)
        return 0;
    std::vector<qint16> block;
    if (wav && count > 0)
        block = toBusRate(wav, count, ctx->engineRate);
    return (*ctx->sink)(std::move(block)) ? 0 : 1;
}

// espeak-ng copies the voice at each change and frees the copy only as it next makes sound: a change
// made only to look something up is followed by a synthesis of nothing (with no context, so nothing is
// heard or kept), or its copy would be lost.
bool setVoiceForLookUp(const QString& voice)
{
    if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
        return false;
    espeak_Synth("", 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    return true;
}

}  // namespace

SpeechEngine& SpeechEngine::instance()
{
    // Never destroyed: the worker may be inside the engine while the process ends.
    static SpeechEngine* engine = new SpeechEngine;
    return *engine;
}

SpeechEngine::SpeechEngine()
{
    AudioBus::instance();  // created on the caller's thread, where the sound device is looked up
    startReadingEnglishWords();  // beside the worker, so that no utterance waits for the list
    m_worker = std::thread([this] { run(); });
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_initResult != 0; });
}

SpeechEngine::~SpeechEngine()
{
    stop();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool SpeechEngine::available()
{
    std::lock_guard lock(m_mutex);
    return m_initResult > 0;
}

void SpeechEngine::run()
{
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0)
        espeak_SetSynthCallback(synthCallback);
    {
        std::lock_guard lock(m_mutex);
        m_initResult = rate > 0 ? rate : -1;
    }
    m_wake.notify_all();

    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
            if (m_quit)
                break;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        if (task.isSpeech)
            synthesise(task.request, task.generation);
        else
            task.job();
    }
    if (rate > 0)
        espeak_Terminate();
}

void SpeechEngine::runOnWorker(const std::function<void()>& job)
{
    std::promise<void> done;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back({0, false, {}, [&] {
                               job();
                               done.set_value();
                           }});
    }
    m_wake.notify_all();
    done.get_future().wait();
}

bool SpeechEngine::hasVoice(const QString& voice)
{
    if (!available())
        return false;
    bool found = false;
    runOnWorker([&] {
        found = setVoiceForLookUp(voice);
        m_currentVoice = found ? voice : QString();
    });
    return found;
}

void SpeechEngine::speak(Request request)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_initResult <= 0)
            return;
        ++m_outstanding;
        m_tasks.push_back({m_generation, true, std::move(request), {}});
    }
    m_wake.notify_all();
}

void SpeechEngine::stop()
{
    std::lock_guard lock(m_mutex);
    ++m_generation;
    gCurrentGeneration = m_generation;
    m_outstanding = 0;
    std::erase_if(m_tasks, [](const Task& t) { return t.isSpeech; });
    AudioBus::instance().dropBefore(m_generation);
}

bool SpeechEngine::busy() const
{
    std::lock_guard lock(m_mutex);
    return m_outstanding > 0 || m_endsRunning > 0;
}

void SpeechEngine::synthesiseInto(const Request& request, const Sink& sink)
{
    for (const VoicePart& part : voiceParts(request.spoken, request.voice)) {
        if (part.voice != m_currentVoice && espeak_SetVoiceByName(part.voice.toUtf8().constData()) == EE_OK)
            m_currentVoice = part.voice;
        espeak_SetParameter(espeakRATE, std::clamp(request.wordsPerMinute, 80, 450), 0);
        const QByteArray text = part.text.toUtf8();
        SynthContext ctx{&sink, m_initResult};
        if (espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         &ctx) != EE_OK)
            return;
    }
}

std::vector<qint16> SpeechEngine::render(const Request& request)
{
    std::vector<qint16> samples;
    if (!available())
        return samples;
    runOnWorker([&] {
        synthesiseInto(request, [&samples](std::vector<qint16> block) {
            samples.insert(samples.end(), block.begin(), block.end());
            return true;
        });
    });
    return samples;
}

QString SpeechEngine::phonemesOf(const QString& text, const QString& voice)
{
    QString phonemes;
    if (!available())
        return phonemes;
    runOnWorker([&] {
        if (voice != m_currentVoice && !setVoiceForLookUp(voice))
            return;
        m_currentVoice = voice;
        const QByteArray utf8 = text.toUtf8();
        const void* at = utf8.constData();
        while (at) {
            if (!phonemes.isEmpty())
                phonemes += u'|';
            phonemes += QString::fromUtf8(espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0));
        }
    });
    return phonemes;
}

void SpeechEngine::synthesise(const Request& request, quint64 generation)
{
    if (gCurrentGeneration.load() != generation)
        return;
    AudioBus& bus = AudioBus::instance();
    if (request.onStart)
        bus.pushMarker(generation, request.onStart);

    synthesiseInto(request, [generation, &bus](std::vector<qint16> block) {
        if (gCurrentGeneration.load() != generation)
            return false;  // stopped: abandon the rest of this utterance
        if (!block.empty())
            bus.push(generation, std::move(block));
        return true;
    });

    // The utterance stays outstanding until its onEnd has returned: a caller that waits for busy() to
    // turn false may then tear down what onEnd uses. A stop() while onEnd runs drops the utterance, not
    // the running onEnd, which busy() still counts.
    auto onEnd = request.onEnd;
    bus.pushMarker(generation, [this, generation, onEnd] {
        {
            std::lock_guard lock(m_mutex);
            if (generation != m_generation)
                return;
            ++m_endsRunning;
        }
        if (onEnd)
            onEnd();
        std::lock_guard lock(m_mutex);
        --m_endsRunning;
        if (generation == m_generation && m_outstanding > 0)
            --m_outstanding;
    });
}

}  // namespace platform
