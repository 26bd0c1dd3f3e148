/*
 * Turns a sound recipe into a mono MP3 by running command-line tools: espeak-ng speaks, sox
 * synthesises and mixes, and lame encodes. Effects and music share one path: layers are split into
 * segments, each segment is rendered to its own WAV, the segments are joined in time and the
 * layers are then mixed. A tune is first translated into the same segment text, so notes and
 * hand-written effects go through the same renderer. Intermediate files have fixed names in the
 * work directory, so two sounds must not be made in the same directory at once.
 */
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Generators.h"

namespace assetgen {

// Wraps a string as one shell word. Inside single quotes only the quote itself is special, so it
// is written as: close, escaped quote, reopen. For example, don't becomes 'don'\''t', and an empty
// string becomes ''.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

namespace {

// Sample rate in Hz of the segments and of the WAV handed to the encoder.
constexpr int kRate = 22050;

// The tool's own output is discarded, so the message here is the only trace of a failure. The
// number is the raw result of std::system; on POSIX an exit code of 1 shows as 256.
bool run(const std::string& cmd) {
    int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
    if (rc != 0) std::fprintf(stderr, "command failed (%d): %s\n", rc, cmd.c_str());
    return rc == 0;
}

// sox with repeatable random numbers and no dither, so the same recipe gives the same samples.
std::string sox() { return "sox -R -D -V1"; }

// Cuts at each sep, strips spaces from the pieces and drops those left empty: "a ;  ; b" with " ;
// " gives "a" and "b". sep must not be empty, or the search would never move on.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        std::string part = s.substr(start, at == std::string::npos ? std::string::npos : at - start);
        size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
        if (a != std::string::npos) out.push_back(part.substr(a, b - a + 1));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return out;
}

bool encode(const std::string& wav, const std::string& mp3, int kbps) {
    // -t: no Xing/LAME header frame; no ID3 tag is written unless asked for.
    return run("lame --quiet -t -m m -q 2 -b " + std::to_string(kbps) + " " + shellQuote(wav) + " " + shellQuote(mp3));
}

// A layer: segments joined by " + ", each a sox effect chain on silence (for example
// "synth 0.2 sine 880 fade 0 0.2 0.15").
bool renderLayer(const std::string& layer, const std::string& out, const std::string& work, int& counter) {
    std::vector<std::string> parts;
    for (const std::string& seg : split(layer, " + ")) {
        // The counter belongs to makeSound and runs on across layers, so no segment file is
        // overwritten by a later layer.
        std::string f = work + "/seg" + std::to_string(counter++) + ".wav";
        // seg is left unquoted because the shell has to split it into effect names and arguments.
        // -n means there is no input file.
        if (!run(sox() + " -n -r " + std::to_string(kRate) + " -c 1 -b 16 " + shellQuote(f) + " " + seg)) return false;
        parts.push_back(f);
    }
    // Given several inputs, sox plays them one after another. They must agree in rate and
    // channels, which holds because each segment is made with the same settings.
    std::string cmd = sox();
    for (auto& p : parts) cmd += " " + shellQuote(p);
    return run(cmd + " " + shellQuote(out));
}

double noteFrequency(const std::string& n) {
    // "C5", "F#4", "Bb3": equal temperament around A4 = 440 Hz.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // The name must start with a letter from A to G, in either case, since the result indexes a
    // table of seven.
    int letter = std::toupper(n[0]) - 'A';
    int semis = base[letter];
    size_t i = 1;
    if (i < n.size() && n[i] == '#') {
        ++semis;
        ++i;
    } else if (i < n.size() && n[i] == 'b') {
        --semis;
        ++i;
    }
    // Octaves change at C, which is why A and B sit at 9 and 11. Bb3 gives 11 - 1 = 10, then 12 *
    // 4 + 10 = 58 and 440 * 2^(-11/12) = 233.08 Hz. std::stoi throws when no octave number
    // follows.
    int octave = std::stoi(n.substr(i));
    int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A tune "C5/2 E5/4 r/4 ...": note or rest, slash, length in beats (a number, may be 0.5).
std::string tuneLayer(const std::string& tune, double bpm, const std::string& voice, double gain) {
    std::vector<std::string> segs;
    std::istringstream in(tune);
    std::string tok;
    while (in >> tok) {
        size_t slash = tok.find('/');
        std::string note = tok.substr(0, slash);
        double beats = std::stod(tok.substr(slash + 1));
        // Two beats at 120 bpm last 2 * 60 / 120 = 1 second.
        double secs = beats * 60.0 / bpm;
        char buf[256];
        // A rest becomes a stretch of silence of its full length, so the notes after it stay in
        // time with the other voices.
        if (note == "r") {
            std::snprintf(buf, sizeof buf, "trim 0 %.4f", secs);
            segs.push_back(buf);
            continue;
        }
        double f = noteFrequency(note);
        // The last number of each recipe is the fade-out: pluck and bell die away over 60 and 85
        // percent of the note, while the triangle holds for the first 70 percent. Any other voice
        // name, "soft" included, gets the triangle.
        if (voice == "pluck")
            std::snprintf(buf, sizeof buf, "synth %.4f pluck %.2f gain %.1f fade 0 %.4f %.4f", secs, f, gain, secs,
                          secs * 0.6);
        else if (voice == "bell")
            std::snprintf(buf, sizeof buf, "synth %.4f sine %.2f sine %.2f remix 1,2 gain %.1f fade 0.005 %.4f %.4f",
                          secs, f, f * 2, gain, secs, secs * 0.85);
        else
            std::snprintf(buf, sizeof buf, "synth %.4f triangle %.2f gain %.1f fade 0.01 %.4f %.4f", secs, f, gain,
                          secs, secs * 0.3);
        segs.push_back(buf);
    }
    std::string out;
    // Uses the separator that renderLayer splits on.
    for (size_t i = 0; i < segs.size(); ++i) out += (i ? " + " : "") + segs[i];
    return out;
}

// Layers sounding together (sox -m); a single layer is copied as it is.
bool mixInto(const std::vector<std::string>& files, const std::string& out) {
    std::string cmd = sox();
    // sox refuses -m with a single input. When mixing n inputs it scales each by 1/n, and the norm
    // step in makeSound brings the level up again.
    if (files.size() > 1) cmd += " -m";
    for (auto& f : files) cmd += " " + shellQuote(f);
    return run(cmd + " " + shellQuote(out));
}

}  // namespace

// Chooses the recipe by row.kind and stops with false at the first command that fails. The work
// directory must already exist.
bool makeSound(const Item& item, const std::string& outPath, const std::string& work) {
    const Row& row = *item.row;
    const std::string wav = work + "/out.wav";
    const std::string raw = work + "/raw.wav";
    int counter = 0;
    char len[32];
    // Limits effects and music only; speech keeps its natural length.
    std::snprintf(len, sizeof len, "%.3f", row.seconds);
    if (row.kind == "sound.voice") {
        std::string text = row.param("text");
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string voice = row.param("voice", "en-us+f4");
        const std::string pitch = row.param("pitch", "72"), speed = row.param("speed", "150");
        // The speech is cleaned up in a second command. There, silence trims only the start of a
        // sound, so the sound is reversed, trimmed again at what was its end, and turned back.
        if (!run("espeak-ng -v " + shellQuote(voice) + " -p " + pitch + " -s " + speed + " -a 160 -w " +
                 shellQuote(raw) + " " + shellQuote(text)))
            return false;
        // A little brighter and faster than the plain voice, like a cheerful girl; silence trimmed.
        if (!run(sox() + " " + shellQuote(raw) + " -r " + std::to_string(kRate) + " -c 1 -b 16 " + shellQuote(wav) +
                 " silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse " + row.param("fx", "") + " norm -1"))
            return false;
        return encode(wav, outPath, static_cast<int>(row.number("kbps", 32)));
    }
    if (row.kind == "sound.sfx") {
        // " ; " separates layers that sound together, and " + " separates segments within one: "a
        // + b ; c" plays c over a followed by b.
        std::vector<std::string> layers = split(row.param("layers"), " ; ");
        std::vector<std::string> files;
        for (auto& l : layers) {
            std::string f = work + "/layer" + std::to_string(files.size()) + ".wav";
            if (!renderLayer(l, f, work, counter)) return false;
            files.push_back(f);
        }
        if (!mixInto(files, raw)) return false;
        // norm comes last so that the level is set by the peak of what remains after trimming.
        // trim only shortens; a sound shorter than len is not padded.
        if (!run(sox() + " " + shellQuote(raw) + " -r " + std::to_string(kRate) + " -c 1 -b 16 " + shellQuote(wav) +
                 " " + row.param("post", "") + " trim 0 " + len + " norm " + row.param("level", "-1")))
            return false;
        return encode(wav, outPath, static_cast<int>(row.number("kbps", 32)));
    }
    if (row.kind == "sound.music") {
        const double bpm = row.number("bpm", 120);
        std::vector<std::string> files;
        // Each pair holds the parameter with the tune and the parameter that picks its voice.
        const char* voices[3][2] = {{"melody", "lead"}, {"bass", "bassvoice"}, {"chords", "chordvoice"}};
        for (auto& v : voices) {
            std::string tune = row.param(v[0]);
            // A voice without a tune is left out, so a piece may consist of a melody alone.
            if (tune.empty()) continue;
            std::string voice = row.param(v[1], std::string(v[0]) == "melody" ? "pluck" : "soft");
            // In dB: the accompaniment sits 5 dB below the melody.
            double gain = std::string(v[0]) == "melody" ? -3 : -8;
            std::string f = work + "/voice" + std::to_string(files.size()) + ".wav";
            if (!renderLayer(tuneLayer(tune, bpm, voice, gain), f, work, counter)) return false;
            files.push_back(f);
        }
        if (!mixInto(files, raw)) return false;
        if (!run(sox() + " " + shellQuote(raw) + " -r " + std::to_string(kRate) + " -c 1 -b 16 " + shellQuote(wav) +
                 " trim 0 " + len + " norm -2"))
            return false;
        return encode(wav, outPath, static_cast<int>(row.number("kbps", 48)));
    }
    std::fprintf(stderr, "%s: unknown sound kind %s\n", item.name.c_str(), row.kind.c_str());
    return false;
}

}  // namespace assetgen
