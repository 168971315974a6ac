#include "check_wording.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace check {
namespace {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
Format(const char* pattern, ...) {
    char text[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

}  // namespace

std::string ToUtf8(const std::wstring& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        // A pair of UTF-16 surrogates is one character; a lone one is none.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string WordImproveStatus(calibration::ImproveStatus status) {
    using calibration::ImproveStatus;
    switch (status) {
        case ImproveStatus::Improved: return "improved";
        case ImproveStatus::TooFewPoints: return "fewer than three touches";
        case ImproveStatus::TooFewTrue: return "too few touches away from the screen's edge";
        case ImproveStatus::Degenerate: return "the touches lie on one line or in one place";
        case ImproveStatus::OutOfRange:
            return "the correction does not fit the device's whole numbers";
        case ImproveStatus::Unusable: return "the correction is no map a touch frame could use";
        case ImproveStatus::ScaleZero: return "the device's calibration has a scale of 0";
        case ImproveStatus::Disagrees: return "one touch does not agree with the others";
        case ImproveStatus::WithinUncertainty:
            return "the touches agree with the present calibration";
    }
    return "unknown";
}

std::string WordNotice(const Notice& n) {
    const std::string path = ToUtf8(n.path);
    switch (n.kind) {
        case NoticeKind::None: return "";
        case NoticeKind::Improved:
            return "Improved. The calibration before it is saved in " + path + ".";
        case NoticeKind::EdgeLeftOut:
            return n.count == 1
                       ? "1 touch at the screen's edge, which may have stopped it, was left out; "
                         "the check after it shows the rest."
                       : Format(
                             "%d touches at the screen's edge, which may have stopped them, "
                             "were left out; the check after it shows the rest.",
                             n.count);
        case NoticeKind::LocalFault:
            return Format(
                "Target %d was touched twice on the same spot, %.0f px from where the "
                "others put it: the frame has a fault there that calibration cannot "
                "correct (the draw test shows it). It was left out.",
                n.target, n.pixels);
        case NoticeKind::StillDisagrees:
            return Format("Touch %d still does not agree with the others and was left out.",
                          n.target);
        case NoticeKind::Disagrees:
            return Format("Nothing was improved: touch %d does not agree with the others.",
                          n.target);
        case NoticeKind::WithinUncertainty:
            return Format(
                "Nothing was improved: the touches agree with the present calibration "
                "within %.1f px.",
                n.pixels);
        case NoticeKind::TooFewTrue:
            return Format(
                "Nothing was improved: %d of the touches lie on the screen's edge, "
                "which may have stopped them, and the other %d are too few to tell. "
                "Calibrate with the board first.",
                n.count2, n.count);
        case NoticeKind::CannotImprove:
            return "Nothing was improved: " + WordImproveStatus(n.status) + ".";
        case NoticeKind::DeviceFailed: return "Nothing was improved: " + n.detail + ".";
        case NoticeKind::DeviceBusy:
            return "Nothing was improved: another calibration program is writing to the touch "
                   "device. Press Improve again in a moment.";
        case NoticeKind::NotConfirmed:
            return "Nothing was improved: the touch device kept answering with the calibration "
                   "it held before. The backup is " +
                   path + ".";
        case NoticeKind::MayHaveChanged:
            return "The improvement was written, but the touch device did not confirm it in "
                   "time: its calibration may have changed. Check again to see it; the backup "
                   "is " +
                   path + ".";
        case NoticeKind::ConfirmedLate:
            return "The improvement written before was kept after all: the touch device "
                   "confirmed it late. Checking it now.";
        case NoticeKind::Cancelled: return "Nothing was improved: Esc was pressed first.";
        case NoticeKind::ReplacedMeanwhile:
            return "Nothing was improved: another program changed the calibration meanwhile: the "
                   "touch device holds neither the improvement nor the calibration before it. "
                   "The backup is " +
                   path + ".";
        case NoticeKind::BackupFailed:
            return "Nothing was improved: the backup could not be saved to " + path + ".";
        case NoticeKind::ChangedSinceTouches:
            return "Nothing was improved: another program changed the calibration since the "
                   "touches were taken. The check starts again.";
        case NoticeKind::MeasuredUnknown:
            return "Nothing was improved: the calibration the touches were taken under is not "
                   "known (no touch device when the check began). The check starts again.";
        case NoticeKind::ScreenChanged:
            return "Nothing was improved: the screen changed while the touch device was asked, "
                   "so the touches no longer fit it. The check has started again.";
        case NoticeKind::Text: return n.detail;
    }
    return "";
}

std::string WordNotices(const std::vector<Notice>& notices) {
    std::string line;
    for (const Notice& n : notices) {
        const std::string words = WordNotice(n);
        if (words.empty()) continue;
        if (!line.empty()) line += ' ';
        line += words;
    }
    return line;
}

std::string WordPrompt(const CheckModel& model) {
    if (model.Retake() >= 0) {
        return Format("Please touch the centre of target %d again. Esc closes the check.",
                      model.Retake() + 1);
    }
    return Format("Please touch the centre of each target: %d of %d. Esc closes the check.",
                  model.Touched() + 1, CheckModel::kPoints);
}

std::string WordIgnored(const CheckModel& model) {
    switch (model.IgnoredWhy()) {
        case Ignored::None: return "";
        case Ignored::TooSoon:
            return "That touch came as the targets appeared and was not counted: touch "
                   "again.";
        case Ignored::Repeat:
            return Format(
                "That touch repeated the one before it and was not counted: touch "
                "target %d.",
                model.Shown() + 1);
    }
    return "";
}

std::string WordVerdict(const CheckModel& model) {
    return Format("%s: largest error %.1f px, tolerance %.1f px.",
                  model.Within() ? "Within tolerance" : "Outside tolerance",
                  model.Summary().maxPixels, model.TolerancePixels());
}

std::string WordSizes(const CheckModel& model, double pixelsPerMm) {
    const calibration::CheckSummary& s = model.Summary();
    if (pixelsPerMm > 0) {
        return Format("Largest %.1f mm, mean %.1f px (%.1f mm).", s.maxPixels / pixelsPerMm,
                      s.meanPixels, s.meanPixels / pixelsPerMm);
    }
    return Format("Mean error %.1f px.", s.meanPixels);
}

std::string WordMagnification(int magnify) {
    if (magnify == 1) return "Each error is drawn at its length.";
    return Format("Each error is drawn %d times its length.", magnify);
}

std::string WordReportFailed(const std::wstring& path) {
    return "The report could not be written to " + ToUtf8(path) + ".";
}

std::string WordReportLost(const std::wstring& path) {
    return "ZorvaneCheck: the report could not be written to " + ToUtf8(path) + "\n";
}

std::string WordListHeading(bool empty) {
    return empty ? "There are no backups on this machine." : "Touch the calibration to put back.";
}

std::string WordListNote() {
    return "The present calibration is backed up first; then the check starts again.";
}

std::string WordPutBackAnyway(const std::string& backup, const std::string& why) {
    return "The backup (" + backup + ") " + why +
           ".\n\nPut it back all the same? Only if this touch frame really held it.";
}

std::string WordChangedUnchecked(const std::wstring& backup) {
    return "ZorvaneCheck: the touch device's calibration was changed, and no check of it "
           "was completed: the new calibration is not checked. The calibration before it is "
           "saved in " +
           ToUtf8(backup) + "\n";
}

std::string WordWriteUnconfirmed(const std::wstring& backup) {
    return "ZorvaneCheck: an improvement was written, but the touch device did not confirm it "
           "in time: its calibration may have changed, and no check of it was completed. The "
           "calibration before it is saved in " +
           ToUtf8(backup) + "\n";
}

std::string WordDeviceFailed(const Notice& failure) {
    return "ZorvaneCheck: the check is outside the tolerance, and the touch device failed "
           "the improvement. " +
           WordNotice(failure) + "\n";
}

}  // namespace check
