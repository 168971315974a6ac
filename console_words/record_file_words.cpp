#include "record_file_words.h"

const char* DescribeRecordFileStatus(RecordFileStatus status) {
    switch (status) {
        case RecordFileStatus::Ok: return "ok";
        case RecordFileStatus::NotFound: return "not found";
        case RecordFileStatus::CannotRead: return "cannot be read";
        case RecordFileStatus::WrongSize: return "not an 85-byte record";
        case RecordFileStatus::Exists: return "already exists";
        case RecordFileStatus::CannotWrite: return "cannot be written";
        case RecordFileStatus::InvalidName: return "invalid file name";
        case RecordFileStatus::NotAFile: return "not a file (a device's name)";
    }
    return "unknown";
}
