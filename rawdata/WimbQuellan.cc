/*
 * Registers, zeroes and copies the block of words; the copy constructor relies on the assignment
 * here.
 */
#include <rawdata/WimbQuellan.h>

#include <algorithm>

ClassImp(WimbQuellan)
ClassDictionary(WimbQuellan)
{
  DataMember(Words, "");
}


WimbQuellan::WimbQuellan() :
  Words()
{ }


WimbQuellan&
WimbQuellan::operator=(const WimbQuellan& other)
{
  std::copy(other.Words, other.Words + kNWords, Words);
  return *this;
}
