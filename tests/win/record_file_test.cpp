// Record files: read back exactly, judged by their size, written whole or not at all, on
// paths of any length and characters, by writers that never trip over each other.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "device/record_file.h"
#include "sim_fixture.h"

namespace {

class RecordFileTest : public SimulatedFrameTest {
protected:
    std::wstring Folder() const { return std::wstring(m_folder.begin(), m_folder.end()); }
    std::wstring Path(const std::wstring& name) const { return Folder() + L"\\" + name; }
};

TEST_F(RecordFileTest, ReadsExactly85BytesAndSaysWhatElseItFound) {
    const TouchParam record = MakeRecord(23, {1, 2, 3, 4, 5, 6, 7});
    const std::string bytes(reinterpret_cast<const char*>(record.bytes), kTouchParamSize);
    const struct {
        const char* name;
        std::string content;
        RecordFileStatus status;
    } cases[] = {{"whole", bytes, RecordFileStatus::Ok},
                 {"short", bytes.substr(1), RecordFileStatus::WrongSize},
                 {"long", bytes + "x", RecordFileStatus::WrongSize},
                 {"empty", "", RecordFileStatus::WrongSize}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_recordPath, std::ios::binary) << c.content;
        TouchParam read{};
        EXPECT_EQ(c.status, ReadRecordFile(Path(L"record.bin"), read));
        if (c.status == RecordFileStatus::Ok) {
            EXPECT_EQ(RecordHex(record), RecordHex(read));
        }
    }
    TouchParam unused{};
    EXPECT_EQ(RecordFileStatus::NotFound, ReadRecordFile(Path(L"absent.bin"), unused));
    EXPECT_EQ(RecordFileStatus::NotFound, ReadRecordFile(Path(L"absent\\record.bin"), unused));
    EXPECT_EQ(RecordFileStatus::CannotRead, ReadRecordFile(Folder(), unused));  // a folder
}

TEST_F(RecordFileTest, WritesWholeOrNotAtAllAndLeavesNoTemporaryBehind) {
    const TouchParam first = MakeRecord(1, {1, 2, 3, 4, 5, 6, 7});
    const TouchParam second = MakeRecord(2, {7, 6, 5, 4, 3, 2, 1});
    const std::wstring path = Path(L"record.bin");
    EXPECT_EQ(RecordFileStatus::Ok, WriteRecordFile(path, first, false));
    EXPECT_EQ(RecordFileStatus::Exists, WriteRecordFile(path, second, false));
    TouchParam read{};
    ASSERT_EQ(RecordFileStatus::Ok, ReadRecordFile(path, read));
    EXPECT_EQ(RecordHex(first), RecordHex(read));
    EXPECT_EQ(RecordFileStatus::Ok, WriteRecordFile(path, second, true));
    ASSERT_EQ(RecordFileStatus::Ok, ReadRecordFile(path, read));
    EXPECT_EQ(RecordHex(second), RecordHex(read));

    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(RecordFileStatus::CannotWrite, WriteRecordFile(path, first, true));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(RecordFileStatus::CannotWrite, WriteRecordFile(Path(L"no\\such.bin"), first, true));
    EXPECT_EQ(std::vector<std::wstring>{L"record.bin"}, FilesIn(Folder()));
}

TEST_F(RecordFileTest, PathsOfAnyLengthAndCharacters) {
    const TouchParam record = MakeRecord(3, {1, 2, 3, 4, 5, 6, 7});
    std::vector<std::wstring> made;
    std::wstring folder = Path(L"Запись-記録");
    while (folder.size() < 1100) {
        ASSERT_TRUE(::CreateDirectoryW(ExtendedLengthPath(folder).c_str(), nullptr));
        made.push_back(folder);
        folder += L"\\" + std::wstring(100, L'ё');
    }
    const std::wstring path = made.back() + L"\\калибровка-校正.bin";
    ASSERT_GT(path.size(), 1024u);
    EXPECT_EQ(RecordFileStatus::Ok, WriteRecordFile(path, record, false));
    TouchParam read{};
    ASSERT_EQ(RecordFileStatus::Ok, ReadRecordFile(path, read));
    EXPECT_EQ(RecordHex(record), RecordHex(read));

    // A failed write there leaves the file as it was and nothing else.
    ::SetFileAttributesW(ExtendedLengthPath(path).c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(RecordFileStatus::CannotWrite, WriteRecordFile(path, MakeRecord(4, {}), true));
    ::SetFileAttributesW(ExtendedLengthPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(std::vector<std::wstring>{L"калибровка-校正.bin"}, FilesIn(made.back()));

    ::DeleteFileW(ExtendedLengthPath(path).c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        EXPECT_TRUE(::RemoveDirectoryW(ExtendedLengthPath(*it).c_str()));
    }
}

TEST_F(RecordFileTest, ConcurrentWritersEachSucceed) {
    const std::wstring path = Path(L"record.bin");
    std::vector<std::thread> writers;
    std::vector<int> failures(4, 0);
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            const TouchParam record =
                MakeRecord(static_cast<std::uint8_t>(w), {w, w, w, w, w, w, 1});
            for (int i = 0; i < 50; ++i) {
                failures[w] += WriteRecordFile(path, record, true) != RecordFileStatus::Ok;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(std::vector<int>(4, 0), failures);
    TouchParam read{};
    EXPECT_EQ(RecordFileStatus::Ok, ReadRecordFile(path, read));
    EXPECT_EQ(std::vector<std::wstring>{L"record.bin"}, FilesIn(Folder()));
}

}  // namespace
