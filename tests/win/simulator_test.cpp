// The simulated frame on its own: loaded directly, driven through its entry points, with
// the faults a field setup meets (missing, short, unreadable, read-only record files;
// bad settings). Always a clear message, the default used, no crash, no partial file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "device/record_file.h"
#include "device/touch_library.h"
#include "sim_fixture.h"

namespace {

// Receives the frame's messages on a message-only window.
class Receiver {
public:
    // Each fixture makes its own Receiver, so the class name may already be registered by an
    // earlier test. The result of registering is not looked at, because the class from the first
    // time still serves. The pointer to this object is attached after the window exists, so
    // messages sent during creation find no object and go to the default handler.
    Receiver() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZorvaneSimulatorTestReceiver";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, this);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Receiver() { ::DestroyWindow(m_hWnd); }
    // Handles only what is already queued for this window and never waits. A message posted later
    // is seen by the next call.
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }

    HWND m_hWnd;
    int counts = 0;
    int lastCount = 0;
    int records = 0;
    TouchParam lastRecord{};

private:
    // Replies are counted as well as kept, so a test can tell "nothing came" from "the same value
    // came again".
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Receiver*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (self && message == WM_USB_CONNECT) {
            ++self->counts;
            self->lastCount = static_cast<int>(wParam);
            return 0;
        }
        if (self && message == WM_TOUCH_PARAM) {
            ++self->records;
            // The message carries a pointer to the record. It is copied while the message is
            // handled, so no test reads the frame's memory afterwards.
            self->lastRecord = *reinterpret_cast<const TouchParam*>(wParam);
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
};

// Standard error of this process (the frame's CRT is the same one) into a file.
class StderrCapture {
public:
    // Text already buffered is flushed to the old target first, or it would land in the file.
    // Descriptor 2 is saved, then pointed at the file; the temporary descriptor can be closed
    // because 2 keeps the file open.
    explicit StderrCapture(std::string path) : m_path(std::move(path)) {
        std::fflush(stderr);
        m_saved = _dup(2);
        const int fd = _open(m_path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
        _dup2(fd, 2);
        _close(fd);
    }
    ~StderrCapture() { Finish(); }
    // May be called more than once: m_saved becomes -1 once stderr is restored, so the
    // destructor's later call only rereads the file. Flushing comes before restoring, so the last
    // buffered text still reaches the file.
    std::string Finish() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            _dup2(m_saved, 2);
            _close(m_saved);
            m_saved = -1;
        }
        std::FILE* file = std::fopen(m_path.c_str(), "rb");
        std::string text;
        // A file that could not be opened gives an empty string.
        for (int c; file && (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        if (file) std::fclose(file);
        return text;
    }

private:
    std::string m_path;
    int m_saved = -1;
};

// Settings go into the environment before Load, since the frame reads them as it loads. To load it
// afresh a test must free the library first, or Windows only raises the count on the copy already
// there. TearDown unloads the frame while the receiver's window still exists.
class SimulatorTest : public SimulatedFrameTest {
protected:
    // Loads the frame fresh (it reads its settings once per load) and registers.
    void Load() {
        m_lib = ::LoadLibraryW(kTouchLibraryName);
        ASSERT_NE(nullptr, m_lib);
        // Bound by the program's own list of names, as a program would bind them.
        m_frame.Bind(m_lib);
        ASSERT_TRUE(m_frame.CanCall());
        m_frame.pfnRegisterZorvaneUSBEvent(receiver.m_hWnd);
        // Registering makes the frame post its device count; pumping here puts it in counts and
        // lastCount before the test goes on.
        receiver.Pump();
    }
    void TearDown() override {
        if (m_lib) ::FreeLibrary(m_lib);
        SimulatedFrameTest::TearDown();
    }
    // Returns the last record received, so if the frame stays silent this is the previous one, or
    // zeros when none has come.
    TouchParam Request() {
        m_frame.pfnGetAllTouchParam(0);
        receiver.Pump();
        return receiver.lastRecord;
    }
    static bool Exists(const std::string& path) {
        return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::string StderrPath() const { return m_folder + "\\stderr.txt"; }

    Receiver receiver;
    HMODULE m_lib = nullptr;
    TouchLibraryEntryPoints m_frame;
};

// Decodes the block of whatever record it is given; that it is the factory one is what the calling
// tests check.
calibration::CoefficientBlock FactoryBlock(const TouchParam& r) { return ReadCoefficientBlock(r); }

TEST_F(SimulatorTest, AMissingRecordFileMeansTheFactoryRecordAndIsCreatedOnTheFirstWrite) {
    // Capturing starts before Load, so messages written while the library loads are caught too.
    StderrCapture err(StderrPath());
    Load();
    EXPECT_EQ(1, receiver.lastCount);
    const TouchParam record = Request();
    const calibration::CoefficientBlock block = FactoryBlock(record);
    EXPECT_EQ(4100, block.nMapXFromX);
    EXPECT_EQ(40960, block.nMapYOffset);
    EXPECT_EQ(4096, block.nMapScale);
    EXPECT_EQ(23, record.bytes[kTouchParamDeviceValueOffset]);
    for (std::size_t i = 0; i < kTouchParamBlockOffset; ++i) EXPECT_NE(0, record.bytes[i]) << i;
    EXPECT_FALSE(Exists(m_recordPath));

    TouchParam written = record;
    written.bytes[9] = 3;
    EXPECT_EQ(-1, m_frame.pfnAllfirmWareParamSet(0));  // nothing passed yet: nothing to store
    EXPECT_FALSE(Exists(m_recordPath));
    // Storing takes two calls: this one hands the record to the frame, the next one writes the
    // file. The call above returned -1 because the first step had not been done.
    m_frame.pfnSetAllTouchParam(0, &written);
    EXPECT_EQ(0, m_frame.pfnAllfirmWareParamSet(0));
    // The file must be the bare record bytes with no header. The string is built with an explicit
    // length, so zero bytes in the record are compared as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.bytes), kTouchParamSize),
              StoredBytes());
    EXPECT_FALSE(Exists(m_recordPath + ".tmp"));
    EXPECT_EQ(RecordHex(written), RecordHex(Request()));
    EXPECT_EQ("", err.Finish());
}

TEST_F(SimulatorTest, BadRecordFilesAreReportedAndTheFactoryRecordUsed) {
    const struct {
        const char* name;
        std::string content;
        bool directory;
        const char* message;
    } cases[] = {
        {"short", std::string(10, 'x'), false, "is not an 85-byte record"},
        {"long", std::string(86, 'x'), false, "is not an 85-byte record"},
        {"empty", "", false, "is not an 85-byte record"},
        {"a folder", "", true, "cannot be read"},
    };
    // The sizes 10, 86 and 0 all miss the 85 bytes a record has, 86 by a single byte. A folder at
    // the record's path fails differently, because it exists but cannot be read as a file. Each
    // round removes what it put there, so the next starts with the path free.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.directory) {
            ::CreateDirectoryA(m_recordPath.c_str(), nullptr);
        } else {
            std::FILE* f = std::fopen(m_recordPath.c_str(), "wb");
            std::fwrite(c.content.data(), 1, c.content.size(), f);
            std::fclose(f);
        }
        {
            StderrCapture err(StderrPath());
            Load();
            // A scale of 4096 marks the factory record.
            EXPECT_EQ(4096, FactoryBlock(Request()).nMapScale);
            const std::string message = err.Finish();
            EXPECT_NE(std::string::npos, message.find(m_recordPath)) << message;
            EXPECT_NE(std::string::npos, message.find(c.message)) << message;
            EXPECT_NE(std::string::npos, message.find("using the default record")) << message;
        }
        ::FreeLibrary(m_lib);
        // Cleared so that TearDown does not free the library a second time.
        m_lib = nullptr;
        if (c.directory) {
            ::RemoveDirectoryA(m_recordPath.c_str());
        } else {
            EXPECT_EQ(c.content, StoredBytes());  // read, never rewritten
            ::DeleteFileA(m_recordPath.c_str());
        }
    }
}

TEST_F(SimulatorTest, AWriteThatCannotReplaceTheRecordLeavesItWholeAndSaysSo) {
    const TouchParam stored = MakeRecord(5, {1000, 0, 0, 0, 1000, 0, 1000});
    StoreRecord(stored);
    ::SetFileAttributesA(m_recordPath.c_str(), FILE_ATTRIBUTE_READONLY);
    StderrCapture err(StderrPath());
    Load();
    TouchParam update = stored;
    // Flipping all eight bits makes the byte differ whatever it held: 0x05 becomes 0xFA. The
    // update can then never equal the stored record by chance.
    update.bytes[40] ^= 0xFF;
    m_frame.pfnSetAllTouchParam(0, &update);
    EXPECT_EQ(-1, m_frame.pfnAllfirmWareParamSet(0));
    const std::string message = err.Finish();
    EXPECT_NE(std::string::npos, message.find("the stored record is unchanged")) << message;
    // The frame must go on answering with the stored record, not with the update it failed to
    // write.
    EXPECT_EQ(RecordHex(stored), RecordHex(Request()));
    EXPECT_FALSE(Exists(m_recordPath + ".tmp"));
    ::SetFileAttributesA(m_recordPath.c_str(), FILE_ATTRIBUTE_NORMAL);

    // A folder that does not exist: nothing is created anywhere.
    const std::string nowhere = m_folder + "\\missing\\record.bin";
    SetEnv("ZORVANE_SIM_RECORD", nowhere.c_str());
    ::FreeLibrary(m_lib);
    // The first capture has to be finished by now, because both use the same file and this one
    // empties it. What is found below therefore comes from the second load only.
    StderrCapture err2(StderrPath());
    Load();
    m_frame.pfnSetAllTouchParam(0, &update);
    EXPECT_EQ(-1, m_frame.pfnAllfirmWareParamSet(0));
    EXPECT_NE(std::string::npos, err2.Finish().find("cannot write the new record"));
    EXPECT_FALSE(Exists(nowhere));
    EXPECT_FALSE(Exists(nowhere + ".tmp"));
}

TEST_F(SimulatorTest, FaultsOnRequestADeviceThatNeverAnswersOrAWriteThatDoesNotStick) {
    const TouchParam stored = MakeRecord(5, {1000, 0, 0, 0, 1000, 0, 1000});
    StoreRecord(stored);

    SetEnv("ZORVANE_SIM_FAULT", "no-record");
    Load();
    // Called directly rather than through Request, which would hand back a zeroed record and hide
    // that none arrived.
    m_frame.pfnGetAllTouchParam(0);
    receiver.Pump();
    EXPECT_EQ(0, receiver.records);
    ::FreeLibrary(m_lib);

    SetEnv("ZORVANE_SIM_FAULT", "write-lost");
    Load();
    TouchParam update = stored;
    update.bytes[40] ^= 0xFF;
    m_frame.pfnSetAllTouchParam(0, &update);
    EXPECT_EQ(0, m_frame.pfnAllfirmWareParamSet(0));  // reports success...
    EXPECT_EQ(RecordHex(stored),
              RecordHex(Request()));  // ...and the device still holds the old record
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.bytes), kTouchParamSize),
              StoredBytes());
}

// The record path is taken whole: any characters, any length, never another file instead.
TEST_F(SimulatorTest, ARecordPathOfAnyLengthAndCharactersIsUsedAsGiven) {
    std::wstring folder = std::wstring(m_folder.begin(), m_folder.end()) + L"\\Запись-記録";
    std::vector<std::wstring> made;
    // Each level adds 101 characters, a backslash and 100 letters, and stays within the limit for
    // one folder name. Starting from 60 characters, the eleventh folder is 1070 long and the next,
    // at 1171, is not made. The last one made has at least 999, far past the usual 260 of
    // MAX_PATH, hence the extended-length form.
    while (folder.size() < 1100) {
        ASSERT_TRUE(::CreateDirectoryW(ExtendedLengthPath(folder).c_str(), nullptr));
        made.push_back(folder);
        folder += L"\\" + std::wstring(100, L'ё');
    }
    const std::wstring path = made.back() + L"\\калибровка.bin";
    const TouchParam stored = MakeRecord(5, {1000, 0, 0, 0, 1000, 0, 1000});
    ASSERT_EQ(RecordFileStatus::Ok, WriteRecordFile(path, stored, false));
    ::SetEnvironmentVariableW(L"ZORVANE_SIM_RECORD", path.c_str());
    const std::wstring beside = ModuleFolder(nullptr) + L"\\ZorvaneSim.bin";
    // Noted before the load and compared at the end, so a record written here instead of at the
    // given path shows up, while a file that was already there does no harm.
    const bool besideExisted = ::GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES;

    StderrCapture err(StderrPath());
    Load();
    EXPECT_EQ(RecordHex(stored), RecordHex(Request()));
    TouchParam update = stored;
    update.bytes[40] ^= 0xFF;
    m_frame.pfnSetAllTouchParam(0, &update);
    EXPECT_EQ(0, m_frame.pfnAllfirmWareParamSet(0));
    TouchParam read{};
    ASSERT_EQ(RecordFileStatus::Ok, ReadRecordFile(path, read));
    EXPECT_EQ(RecordHex(update), RecordHex(read));
    EXPECT_EQ("", err.Finish());
    EXPECT_EQ(besideExisted, ::GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES);

    ::DeleteFileW(ExtendedLengthPath(path).c_str());
    // Deepest first, since Windows removes only empty folders.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        ::RemoveDirectoryW(ExtendedLengthPath(*it).c_str());
    }
}

// "99999999999" is a number but does not fit in 32 bits. "1x" begins with a valid 1, which is also
// the default count, so only the message shows that it was rejected.
TEST_F(SimulatorTest, BadSettingsAreReportedAndTheDefaultsUsed) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"ZORVANE_SIM_DEVICES", "two"},     {"ZORVANE_SIM_DEVICES", "99999999999"},
        {"ZORVANE_SIM_DEVICES", "1x"},      {"ZORVANE_SIM_DELIVERY", "fast"},
        {"ZORVANE_SIM_FAULT", "sometimes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        SetEnv(c.name, c.value);
        // The receiver lives through all the cases. With the count back at 0, the 1 expected below
        // proves that this load sent its own message, even though lastCount still holds the
        // previous case's value.
        receiver.counts = 0;
        {
            StderrCapture err(StderrPath());
            Load();
            // The default: one device, reported by a posted message.
            EXPECT_EQ(1, receiver.counts);
            EXPECT_EQ(1, receiver.lastCount);
            const std::string message = err.Finish();
            EXPECT_NE(std::string::npos, message.find(c.name)) << message;
            EXPECT_NE(std::string::npos, message.find(c.value)) << message;
        }
        ::FreeLibrary(m_lib);
        m_lib = nullptr;
        SetEnv(c.name, nullptr);
    }
}

}  // namespace
