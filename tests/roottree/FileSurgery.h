#ifndef _tests_roottree_FileSurgery_h_
#define _tests_roottree_FileSurgery_h_

// Damaged copies of real ROOT files, made in the tests: the data of one
// record (decompressed) is changed and stored anew, uncompressed, at the
// end of the file, and what points to it is pointed to the copy (the keys
// list for a keyed object; the caller, through the tree record, for a
// basket). Small files only (32-bit positions in the header).

#include <Compression.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace treetest {

  class FileSurgery {
  public:
    explicit FileSurgery(const std::string& path)
    {
      std::ifstream in(path, std::ios::binary);
      fBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (fBytes.size() < 100 || Get32(fBytes, 4) >= 1000000)
        throw std::runtime_error("FileSurgery: not a small ROOT file: " + path);
    }

    void
    Write(const std::string& path)
      const
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(fBytes.data(), std::streamsize(fBytes.size()));
    }

    /// The data of the record at `seek`, decompressed.
    std::vector<char>
    Data(const std::int64_t seek)
      const
    {
      const std::int32_t nbytes = Get32(fBytes, std::size_t(seek));
      const std::int32_t objlen = Get32(fBytes, std::size_t(seek) + 6);
      const std::int16_t keylen = Get16(fBytes, std::size_t(seek) + 14);
      const char* const stored = fBytes.data() + seek + keylen;
      const std::size_t storedSize = std::size_t(nbytes - keylen);
      if (objlen == nbytes - keylen)
        return std::vector<char>(stored, stored + storedSize);
      return rootio::Decompress(stored, storedSize, std::size_t(objlen), "FileSurgery");
    }

    /// A copy of the record at `seek` with `data` stored raw, at the end;
    /// returns its position, and its length in `nbytes`.
    std::int64_t
    Append(const std::int64_t seek, const std::vector<char>& data, std::int32_t& nbytes)
    {
      const std::int16_t keylen = Get16(fBytes, std::size_t(seek) + 14);
      std::vector<char> record(fBytes.begin() + seek, fBytes.begin() + seek + keylen);
      record.insert(record.end(), data.begin(), data.end());
      const std::int64_t at = std::int64_t(fBytes.size());
      nbytes = std::int32_t(record.size());
      Put32(record, 0, nbytes);
      Put32(record, 6, std::int32_t(data.size()));
      PutSeek(record, 0, at);
      fBytes.insert(fBytes.end(), record.begin(), record.end());
      Put32(fBytes, 12, std::int32_t(fBytes.size()));  // fEND
      return at;
    }

    /// Position of the record of key `name` of the top directory.
    std::int64_t KeySeek(const std::string& name) const { return GetSeek(fBytes, ListedKey(name)); }

    /// Replaces the record of key `name` by its data changed by `edit`.
    void
    EditKey(const std::string& name, const std::function<void(std::vector<char>&)>& edit)
    {
      const std::size_t listed = ListedKey(name);
      const std::int64_t seek = GetSeek(fBytes, listed);
      std::vector<char> data = Data(seek);
      edit(data);
      std::int32_t nbytes = 0;
      const std::int64_t at = Append(seek, data, nbytes);
      Put32(fBytes, listed, nbytes);
      Put32(fBytes, listed + 6, std::int32_t(data.size()));
      PutSeek(fBytes, listed, at);
    }

    // ---- reading and patching big-endian numbers in data

    /// Position of `pattern` in `data` at or after `from`; fails the test
    /// when absent.
    static std::size_t
    Find(const std::vector<char>& data, const std::string& pattern, const std::size_t from = 0)
    {
      const auto it = std::search(data.begin() + std::ptrdiff_t(from), data.end(), pattern.begin(), pattern.end());
      if (it == data.end())
        throw std::runtime_error("FileSurgery: pattern not found");
      return std::size_t(it - data.begin());
    }
    /// A TString as stored: length byte and characters.
    static std::string TString(const std::string& s) { return std::string(1, char(s.size())) + s; }
    static std::string
    Int64(const std::int64_t v)
    {
      std::string s(8, '\0');
      for (int i = 0; i < 8; ++i)
        s[std::size_t(i)] = char(std::uint64_t(v) >> (56 - 8 * i));
      return s;
    }

    static std::int16_t
    Get16(const std::vector<char>& d, const std::size_t at)
    {
      return std::int16_t(std::uint16_t(std::uint8_t(d.at(at))) << 8 | std::uint8_t(d.at(at + 1)));
    }
    static std::int32_t
    Get32(const std::vector<char>& d, const std::size_t at)
    {
      std::uint32_t v = 0;
      for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | std::uint8_t(d.at(at + i));
      return std::int32_t(v);
    }
    static std::int64_t
    Get64(const std::vector<char>& d, const std::size_t at)
    {
      return std::int64_t(std::uint64_t(std::uint32_t(Get32(d, at))) << 32 | std::uint32_t(Get32(d, at + 4)));
    }
    static void
    Put32(std::vector<char>& d, const std::size_t at, const std::int32_t v)
    {
      for (std::size_t i = 0; i < 4; ++i)
        d.at(at + i) = char(std::uint32_t(v) >> (24 - 8 * i));
    }
    static void
    Put64(std::vector<char>& d, const std::size_t at, const std::int64_t v)
    {
      Put32(d, at, std::int32_t(std::uint64_t(v) >> 32));
      Put32(d, at + 4, std::int32_t(v));
    }

  private:
    /// fSeekKey of the key header at `at`: 32 or 64 bits by the key version.
    static std::int64_t
    GetSeek(const std::vector<char>& d, const std::size_t at)
    {
      return Get16(d, at + 4) > 1000 ? Get64(d, at + 18) : Get32(d, at + 18);
    }
    static void
    PutSeek(std::vector<char>& d, const std::size_t at, const std::int64_t v)
    {
      if (Get16(d, at + 4) > 1000)
        Put64(d, at + 18, v);
      else
        Put32(d, at + 18, std::int32_t(v));
    }

    /// Position of the keys-list copy of the key header of `name`.
    std::size_t
    ListedKey(const std::string& name)
      const
    {
      const std::size_t dir = std::size_t(Get32(fBytes, 8) + Get32(fBytes, 28));
      if (Get16(fBytes, dir) > 1000)
        throw std::runtime_error("FileSurgery: long directory record");
      const std::size_t list = std::size_t(Get32(fBytes, dir + 26));
      std::size_t at = list + std::size_t(Get16(fBytes, list + 14));
      const std::int32_t n = Get32(fBytes, at);
      at += 4;
      for (std::int32_t i = 0; i < n; ++i) {
        const bool isLong = Get16(fBytes, at + 4) > 1000;
        std::size_t p = at + (isLong ? 34 : 26);
        p += 1 + std::size_t(std::uint8_t(fBytes.at(p)));  // class name
        const std::size_t len = std::uint8_t(fBytes.at(p));
        if (std::string(fBytes.data() + p + 1, len) == name)
          return at;
        at += std::size_t(Get16(fBytes, at + 14));
      }
      throw std::runtime_error("FileSurgery: no key " + name);
    }

    std::vector<char> fBytes;
  };

}

#endif
