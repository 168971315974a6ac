#include "report_path_words.h"

#include "record_file_words.h"

const char* DescribeReportPathProblem(report::PathProblem problem) {
    using report::PathProblem;
    switch (problem) {
        case PathProblem::None: return "usable";
        case PathProblem::InvalidName:
            return DescribeRecordFileStatus(RecordFileStatus::InvalidName);
        case PathProblem::NotAFile: return DescribeRecordFileStatus(RecordFileStatus::NotAFile);
        case PathProblem::Folder: return "a folder, not a file";
        case PathProblem::NoFolder: return "its folder does not exist";
        case PathProblem::Utf16:
            return "UTF-16 text (as PowerShell's Out-File writes it), which rows in UTF-8 would "
                   "spoil: save it as UTF-8, or delete it";
    }
    return "unknown";
}
