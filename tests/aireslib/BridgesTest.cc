// The bridges between NUL-terminated texts, arrays of character codes and
// blank-padded fields that the library's "c" and "fc" entry points use.

#include <io/AiresLibrary/cfchar.h>
#include <io/AiresLibrary/str2iarray.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace aires;
using std::string;

TEST(AiresBridges, TextToArrayStopsAtTheSentinel)
{
  // Callers fill with 0 and put the sentinel into the last slot.
  std::vector<int> array(6, 0);
  array[5] = kArraySentinel;
  str2iarray("abcdefghij", array.data(), int(array.size()));
  EXPECT_EQ((std::vector<int>{ 'a', 'b', 'c', 'd', 'e', 0 }), array);

  std::vector<int> wide(6, 0);
  wide[5] = kArraySentinel;
  str2iarray("\xe9z", wide.data(), int(wide.size()));
  EXPECT_EQ((std::vector<int>{ 0xe9, 'z', 0, 0, 0, kArraySentinel }), wide);

  // Without a sentinel the array's size still bounds the copy.
  int small[3] = { 7, 7, 7 };
  str2iarray("abcdef", small, 3);
  EXPECT_EQ('a', small[0]); EXPECT_EQ('b', small[1]); EXPECT_EQ(0, small[2]);
  str2iarray(nullptr, small, 3);
  EXPECT_EQ(0, small[0]);
}


TEST(AiresBridges, ArrayToTextTakesLowBytes)
{
  const int array[] = { 'h', 'i', 0x100 + '!', 0, 'x' };
  char text[8];
  iarray2str(array, 5, text, 8);
  EXPECT_EQ("hi!", string(text));
  char tiny[3];
  iarray2str(array, 5, tiny, 3);
  EXPECT_EQ("hi", string(tiny));
}


TEST(AiresBridges, ArrayToFieldAndBack)
{
  const int array[] = { 'a', 'b', 'c', 0, 'z' };
  char field[5];
  int count = -1;
  cfchar(array, 5, Field(field), count);
  EXPECT_EQ(3, count);
  EXPECT_EQ("abc  ", string(field, 5));
  char two[2];
  cfchar(array, 5, Field(two), count);
  EXPECT_EQ(2, count);
  cfchar(array, 5, Field(), count);
  EXPECT_EQ(0, count);

  int codes[8];
  fcharc(CField("x\xffy"), 3, codes, 8);
  EXPECT_EQ('x', codes[0]); EXPECT_EQ(255, codes[1]); EXPECT_EQ('y', codes[2]); EXPECT_EQ(0, codes[3]);
  fcharc(CField("xyz"), 0, codes, 8);
  EXPECT_EQ(0, codes[0]);
  // Beyond the field or the array nothing is read or written.
  int few[3] = { 9, 9, 9 };
  fcharc(CField("abcdef"), 6, few, 3);
  EXPECT_EQ('a', few[0]); EXPECT_EQ('b', few[1]); EXPECT_EQ(0, few[2]);
  fcharc(CField("ab"), 10, codes, 8);
  EXPECT_EQ(0, codes[2]);
}


TEST(AiresBridges, RoundTripThroughAllThree)
{
  const char* const name = "some/dir/file.grdpcles";
  std::vector<int> array(180, 0);
  array.back() = kArraySentinel;
  str2iarray(name, array.data(), int(array.size()));
  char field[180];
  int count = 0;
  cfchar(array.data(), int(array.size()), Field(field), count);
  EXPECT_EQ(string(name), string(field, count));
  std::vector<int> back(200, 0);
  fcharc(CField(field, 180), count, back.data(), int(back.size()));
  char text[200];
  iarray2str(back.data(), int(back.size()), text, 200);
  EXPECT_EQ(string(name), string(text));
}
