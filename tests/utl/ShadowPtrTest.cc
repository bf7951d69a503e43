/*
 * Checks the owning pointers ShadowPtr and LameShadowPtr: deep copies, release of old objects,
 * assignment that throws, and the report on dereferencing an empty pointer. Counted keeps a static
 * tally of live objects, which the fixture resets before a test and expects to be zero afterwards,
 * so a leak or a double delete fails the test. The typed tests run one body for both pointer
 * kinds; the others cover cloning, the check policies, initialized pointers and a type that is
 * incomplete where its owner is defined.
 */
#include <gtest/gtest.h>

#include <utl/InitializedLameShadowPtr_imp.h>
#include <utl/InitializedShadowPtr.h>
#include <utl/LameShadowPtr_imp.h>
#include <utl/MultiTrace.h>
#include <utl/NoDereferenceCheck.h>
#include <utl/NonExistentComponentException.h>
#include <utl/ShadowPtr.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace shadowtest {

  // Counts live objects so that tests see every release.
  struct Counted {
    static int fgLive;
    static bool fgThrowOnCopy;
    Counted(int v = 0) : fValue(v) { ++fgLive; }
    Counted(const Counted& c) : fValue(c.fValue)
    {
      // Throws before counting, because an object whose constructor throws gets no destructor
      // call; counting first would leave the tally one too high.
      if (fgThrowOnCopy)
        throw std::runtime_error("copy refused");
      ++fgLive;
    }
    ~Counted() { --fgLive; }
    int fValue;
  };
  int Counted::fgLive = 0;
  bool Counted::fgThrowOnCopy = false;

  struct Shape {
    virtual ~Shape() { }
    // Shape is abstract, so a pointer to it cannot copy with a copy constructor and has to go
    // through Clone.
    virtual Shape* Clone() const = 0;
    virtual std::string Name() const = 0;
  };

  struct Circle : Shape {
    explicit Circle(double r = 1) : fRadius(r) { }
    // The narrower return type Circle* must still be recognised by the HasClone check below.
    Circle* Clone() const override { return new Circle(*this); }
    std::string Name() const override { return "circle"; }
    double fRadius;
  };

  template<typename T> struct Box { T fContent; };

  // Only named here; defined below, as an owner's source file would see it.
  struct Later;

  // Uses the pointer as a member while Later is still incomplete, so the pointer's class
  // definition must not need the size of Later.
  struct Owner {
    utl::LameShadowPtr<Later> fPart;
  };

  struct Later {
    int fValue = 7;
  };

  class ShadowPtrTest : public ::testing::Test {
  protected:
    // The statics outlive a test, so without this reset one failure would carry over into the next
    // test.
    void SetUp() override { Counted::fgLive = 0; Counted::fgThrowOnCopy = false; }
    // Runs after the locals of the test body are gone: a positive tally is a leak, a negative one
    // means too many destructor calls.
    void TearDown() override { Counted::fgThrowOnCopy = false; EXPECT_EQ(Counted::fgLive, 0); }
  };

}

// Instantiates the members at a point where Later is complete, as copying and deleting it require.
template class utl::LameShadowPtr<shadowtest::Later, utl::ThrowOnZeroDereference>;
template class utl::LameShadowPtr<shadowtest::Counted, utl::ThrowOnZeroDereference>;
template class utl::InitializedLameShadowPtr<shadowtest::Counted, utl::ThrowOnZeroDereference>;

using namespace shadowtest;

// The dereference policy must add no storage to the address.
static_assert(sizeof(utl::ShadowPtr<Counted>) == sizeof(void*), "one address wide");
static_assert(sizeof(utl::LameShadowPtr<Later>) == sizeof(void*), "one address wide");
static_assert(utl::Meta<Shape>::HasClone<Shape>::value, "Clone detected");
static_assert(utl::Meta<Circle>::HasClone<Circle>::value, "Clone detected in derived class");
static_assert(!utl::Meta<Counted>::HasClone<Counted>::value, "no Clone");
// A plain implicit operator bool would break both of these checks, since bool converts on to int
// and double.
static_assert(!std::is_convertible<utl::ShadowPtr<Counted>, int>::value, "no arithmetic");
static_assert(!std::is_convertible<utl::ShadowPtr<Counted>, double>::value, "no arithmetic");


// The same behaviour is required of both pointer kinds.
template<typename Ptr>
class BothKinds : public ShadowPtrTest { };

typedef ::testing::Types<utl::ShadowPtr<Counted>, utl::LameShadowPtr<Counted>> PointerKinds;
TYPED_TEST_SUITE(BothKinds, PointerKinds);

TYPED_TEST(BothKinds, CopyOfEmptyIsEmpty)
{
  const TypeParam empty;
  const TypeParam copy(empty);
  EXPECT_FALSE(copy);
  EXPECT_EQ(copy.Get(), nullptr);
  TypeParam target(new Counted(1));
  // Assigning from an empty pointer has to release the held object, which brings the tally back to
  // 0.
  target = empty;
  EXPECT_FALSE(target);
  EXPECT_EQ(Counted::fgLive, 0);
}

TYPED_TEST(BothKinds, CopiesAreIndependent)
{
  // Lives on the heap so that it can be deleted before the copies are read for the last time; a
  // shared object would be gone by then.
  TypeParam* const source = new TypeParam(new Counted(5));
  TypeParam copy(*source);
  TypeParam assigned;
  assigned = *source;
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), source->Get());
  EXPECT_NE(assigned.Get(), source->Get());
  copy->fValue = 9;
  EXPECT_EQ((*source)->fValue, 5);
  // The source, the copy and the assigned pointer own one object each, hence 3.
  EXPECT_EQ(Counted::fgLive, 3);
  delete source;
  EXPECT_EQ(copy->fValue, 9);
  EXPECT_EQ((*assigned).fValue, 5);
}

TYPED_TEST(BothKinds, SelfAssignmentAndOwnAddressKeepObject)
{
  TypeParam p(new Counted(3));
  Counted* const held = p.Get();
  TypeParam& alias = p;
  // Self-assignment through a reference: releasing the old object before copying would destroy the
  // very object to be copied.
  p = alias;
  EXPECT_EQ(p.Get(), held);
  // The same trap with a raw pointer: deleting the old object first would leave p holding a
  // dangling address.
  p = held;
  EXPECT_EQ(p.Get(), held);
  EXPECT_EQ(p->fValue, 3);
  EXPECT_EQ(Counted::fgLive, 1);
}

TYPED_TEST(BothKinds, AssigningRawPointerReleasesOldObject)
{
  TypeParam p(new Counted(1));
  p = new Counted(2);
  // Two objects were constructed and the first was deleted by the assignment, so one is left.
  EXPECT_EQ(Counted::fgLive, 1);
  EXPECT_EQ(p->fValue, 2);
  p = nullptr;
  EXPECT_FALSE(p);
  EXPECT_EQ(Counted::fgLive, 0);
}

TYPED_TEST(BothKinds, ThrowingCopyLeavesTargetIntact)
{
  const TypeParam source(new Counted(1));
  TypeParam target(new Counted(2));
  Counted* const held = target.Get();
  Counted::fgThrowOnCopy = true;
  // The copy must be made before the old object is given up. The refused copy then leaves target
  // with its value 2, and the tally stays at 2.
  EXPECT_THROW(target = source, std::runtime_error);
  Counted::fgThrowOnCopy = false;
  EXPECT_EQ(target.Get(), held);
  EXPECT_EQ(target->fValue, 2);
  EXPECT_EQ(Counted::fgLive, 2);
}

TYPED_TEST(BothKinds, SwapExchangesObjects)
{
  TypeParam a(new Counted(1));
  TypeParam b;
  b.Swap(a);
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->fValue, 1);
}

TYPED_TEST(BothKinds, EmptyDereferenceReportsAndThrows)
{
  TypeParam empty;
  const std::string text = "Dereferencing zero pointer to shadowtest::Counted";
  ::testing::internal::CaptureStderr();
  // Uses try instead of EXPECT_THROW because the text and name of the caught exception are
  // examined.
  try {
    (*empty).fValue = 1;
    ADD_FAILURE() << "no exception";
  } catch (const utl::NonExistentComponentException& e) {
    EXPECT_EQ(std::string(e.what()), text);
    EXPECT_EQ(e.GetExceptionName(), "Access to non-existent sub-component exception");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), text + "\n");
  // Access through a const pointer has to be checked in the same way.
  const TypeParam& constEmpty = empty;
  ::testing::internal::CaptureStderr();
  EXPECT_THROW((void)constEmpty->fValue, utl::NonExistentComponentException);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(empty);
}


TEST_F(ShadowPtrTest, CopyKeepsDynamicTypeThroughClone)
{
  // The radius differs from the default of 1, so the last check shows that Clone carried the state
  // over and not just the type.
  const utl::ShadowPtr<Shape> source(new Circle(2.5));
  const utl::ShadowPtr<Shape> copy(source);
  ASSERT_NE(dynamic_cast<const Circle*>(copy.Get()), nullptr);
  EXPECT_NE(copy.Get(), source.Get());
  EXPECT_EQ(copy->Name(), "circle");
  EXPECT_EQ(dynamic_cast<const Circle&>(*copy).fRadius, 2.5);
}

TEST_F(ShadowPtrTest, TypeNameOfTemplateIsDemangled)
{
  // The message has to show the C++ spelling of the type, template argument included.
  utl::ShadowPtr<Box<double>> empty;
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(empty->fContent = 1, utl::NonExistentComponentException);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Dereferencing zero pointer to shadowtest::Box<double>\n");
  const utl::ShadowPtr<utl::MultiTraceD> traces;
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(traces->HasLabel(0), utl::NonExistentComponentException);
  // The typedef name MultiTraceD does not appear; the template it stands for is reported.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Dereferencing zero pointer to utl::MultiTrace<double>\n");
}

TEST_F(ShadowPtrTest, NoCheckPolicyDereferencesDirectly)
{
  // The pointer is filled first, since dereferencing a null address without a check would be
  // undefined behaviour.
  utl::ShadowPtr<Counted, utl::NoDereferenceCheck> p(new Counted(4));
  EXPECT_EQ(p->fValue, 4);
  EXPECT_EQ((*p).fValue, 4);
}

TEST_F(ShadowPtrTest, InitializedPointersHoldAnObject)
{
  utl::InitializedShadowPtr<Counted> a;
  utl::InitializedLameShadowPtr<Counted> b;
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->fValue, 0);
  EXPECT_EQ(b->fValue, 0);
  a->fValue = 8;
  // Must copy the current value 8 of a, not start from a default object with value 0.
  utl::InitializedShadowPtr<Counted> c(a);
  EXPECT_NE(c.Get(), a.Get());
  EXPECT_EQ(c->fValue, 8);
  a = new Counted(3);
  EXPECT_EQ(a->fValue, 3);
  // One object each for a, b and c. The one with value 8 that a held before was released,
  // otherwise this would be 4.
  EXPECT_EQ(Counted::fgLive, 3);
}

TEST_F(ShadowPtrTest, LamePointerOfTypeOnlyNamedInOwner)
{
  Owner owner;
  EXPECT_FALSE(owner.fPart);
  owner.fPart = new Later;
  // Owner declares no copy constructor; the implicit one copies fPart through the pointer's own
  // copy, which duplicates the object.
  const Owner copy(owner);
  ASSERT_TRUE(copy.fPart);
  EXPECT_NE(copy.fPart.Get(), owner.fPart.Get());
  EXPECT_EQ(copy.fPart->fValue, 7);
}

TEST_F(ShadowPtrTest, ComparisonsByAddress)
{
  utl::ShadowPtr<Counted> a(new Counted);
  utl::ShadowPtr<Counted> b;
  EXPECT_TRUE(a == a.Get());
  EXPECT_TRUE(b == nullptr);
  EXPECT_TRUE(a != b);
}
