#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string SystemReason(int error)
{
    return "cannot be read (" + std::string(std::strerror(error)) + ")";
}

// Closes the file however the read ends.
class OpenFile
{
public:
    explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
    ~OpenFile()
    {
        if (m_descriptor >= 0)
        {
            close(m_descriptor);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};
} // namespace

std::string ReadRegularFileStart(const std::string& path, std::uint64_t most,
                                 std::vector<std::uint8_t>& bytes, std::uint64_t& length)
{
    bytes.clear();
    length = 0;
    // Without O_NONBLOCK a pipe with no writer holds open() until someone writes; no signal ends that.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
    {
        return errno == ENOENT ? "is missing" : SystemReason(errno);
    }
    struct stat status
    {
    };
    if (fstat(file.Get(), &status) != 0)
    {
        return SystemReason(errno);
    }
    if (S_ISDIR(status.st_mode))
    {
        return "is a folder, not a file";
    }
    if (!S_ISREG(status.st_mode))
    {
        return "is not a regular file (a pipe, device or socket)";
    }
    length = static_cast<std::uint64_t>(status.st_size);
    const auto wanted = static_cast<std::size_t>(std::min(length, most));
    try
    {
        bytes.resize(wanted);
    }
    catch (const std::bad_alloc&)
    {
        return "cannot be read (there is not enough memory for it)";
    }
    std::size_t got = 0;
    while (got < wanted)
    {
        const ssize_t read = ::read(file.Get(), bytes.data() + got, wanted - got);
        if (read < 0 && errno == EINTR)
        {
            continue;
        }
        if (read < 0)
        {
            bytes.clear();
            return SystemReason(errno);
        }
        if (read == 0)
        {
            // The file shrank while it was read: what is there is all there is.
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return "";
}

std::string ReadRegularFile(const std::string& path, std::uint64_t limit, std::vector<std::uint8_t>& bytes)
{
    std::uint64_t length = 0;
    // One byte past the limit tells a file that grew past it since its size was taken.
    std::string problem = ReadRegularFileStart(path, limit + 1, bytes, length);
    if (problem.empty() && (length > limit || bytes.size() > limit))
    {
        bytes.clear();
        problem = "is larger than " + std::to_string(limit) + " bytes, not read";
    }
    return problem;
}
