/*
 * Registers the texts of the messages with the message manager. The texts sit in one constant
 * table, built on first use, in which a message has a name, a severity and one or more lines made
 * of pieces. errinit walks the table in order and passes each piece to mtxtappnd together with a
 * mode that tells whether it starts a message, starts a further line or continues the current
 * line.
 */
#include <io/AiresLibrary/errinit.h>
#include <io/AiresLibrary/omsgmgr.h>

#include <string>
#include <vector>

using namespace std;

namespace aires {

  namespace {

    // A message: its lines, each registered in one or more pieces.
    struct Message {
      // The key of the message, and the same string that reporting code passes: inpsry, for
      // example, reports an unreadable remarks file as "$A30". Renaming an entry means changing
      // the calls that use it as well.
      const char* fName;
      // Runs from 1, used here for the success text alone, to 4, used for failures such as an
      // error while writing the compressed output. Texts that announce an assumed default carry 2,
      // and those that say a directive is ignored mostly carry 3.
      int fSeverity;
      // The outer vector holds lines and the inner one the pieces of a line, so the braces decide
      // the layout: { { "a", "b" } } is one line in two pieces, { { "a" }, { "b" } } is two lines.
      // Each line needs at least one piece, because an empty first line would move the mode to 1
      // before anything had been sent with 2.
      vector<vector<const char*>> fLines;
    };

    // Most of these belong to the simulation program's input reader and are
    // kept so that the table is the program's own; the library itself
    // reports few of them.
    const vector<Message>&
    Messages()
    {
      // Built once, on the first call, and kept until the program ends, so the reference handed
      // out stays valid. Where a line is split, the blank between the words stands at the end of
      // the earlier piece, as in "Parameter value out of range. ". Texts that end in "is listed"
      // count on the caller to supply that value, as inpsry does with its stream number for
      // "$A30".
      static const vector<Message> messages = {
        { "$A01", 4, { { "Not enough space to allocate the particle stacks." } } },
        { "$A02", 4, { { "Error opening particle stack scratch file. Unit is listed." } } },
        { "$A03", 4, { { "Error reading or writing particle stack scratch file." },
                       { "Unit is listed." } } },
        { "$A04", 4, { { "Particle stack overflow. Stack number is listed." } } },
        { "$A05", 4, { { "Invalid particle stack number. Number is listed." } } },
        { "$A06", 3, { { "Invalid or incomplete input directive. Directive ignored." } } },
        { "$A07", 3, { { "Unknown input directive. Directive ignored." } } },
        { "$A08", 4, { { "Too many input directives or nested input files." } } },
        { "$G01", 4, { { "No more space available to store global variable data." } } },
        { "$G02", 3, { { "No name assigned to global variable. Directive ignored." } } },
        { "$G03", 3, { { "Dynamic/Static incompatibility for already defined variable." },
                       { "Directive ignored." } } },
        { "$G04", 3, { { "Empty or invalid conditional clause. Directive ignored." } } },
        { "$A09", 4, { { "Error opening and/or writing internal/output file. ", "Unit is listed." },
                       { "Check disk quota or protection of corresponding directory." } } },
        { "$A10", 3, { { "Error opening input file. Directive ignored." } } },
        { "$A11", 3, { { "Missing or invalid parameter value. Directive ignored." } } },
        { "$A12", 3, { { "Parameter value out of range. ", "Directive ignored." } } },
        { "$A13", 4, { { "Error reading input data file." } } },
        { "$A14", 4, { { "Input directive not allowed at this point of the input stream." } } },
        { "$B14", 3, { { "Directive not allowed after the first shower. Directive ignored." } } },
        { "$A15", 3, { { "Invalid switch value (valid values: On/Off). Directive ignored." } } },
        { "$T15", 2, { { "Directory path is not absolute. It is used as given." } } },
        { "$T16", 3, { { "Directory path too long. Ignoring last specifiaction." } } },
        { "$A16", 3, { { "Invalid site name or coordinates. Directive ignored." } } },
        { "$A17", 3, { { "Site name already defined. Directive ignored." } } },
        { "$A18", 3, { { "No more space to define sites. ", "Directive ignored." } } },
        { "$S18", 3, { { "No more space to define special particles. ", "Directive ignored." } } },
        { "$A19", 2, { { "Invalid date. Current date assumed." } } },
        { "$A20", 3, { { "Invalid primary particle. Directive ignored." } } },
        { "$A21", 2, { { "Time unit missing or invalid. \"Seconds\" assumed." } } },
        { "$A22", 2, { { "Energy unit missing or invalid. \"GeV\" assumed." } } },
        { "$A23", 2, { { "Length unit missing or invalid. \"meters\" assumed." } } },
        { "$B23", 2, { { "Magnetic field unit missing or invalid. \"nT\" assumed." } } },
        { "$R23", 2, { { "Angle unit missing or invalid. \"deg\" assumed." } } },
        { "$A24", 2, { { "Altitude/depth unit missing or invalid. \"g/cm2\" assumed." } } },
        { "$A25", 3, { { "Missing or invalid thinning energy ", "value. Directive ignored." } } },
        { "$A26", 2, { { "Missing keyword after the thinning energy." },
                       { "\"Relative\" assumed." } } },
        { "$S11", 3, { { "Invalid special particle definition. Directive ignored." } } },
        { "$F01", 3, { { "Invalid output file name. Directive ignored." } } },
        { "$DS1", 2, { { "Dump file directive ignored: dump files are not enabled." } } },
        { "$A72", 2, { { "Observing levels redefined. Previous definition replaced." } } },
        { "$A27", 3, { { "Invalid observing level definition. Directive ignored." } } },
        { "$A28", 2, { { "Number of observing levels out of range. Limit assumed." } } },
        { "$A29", 4, { { "One or more fundamental parameters were not set " },
                       { "(they are marked with \"(X)\")." },
                       { "No default value is provided for such quantities." } } },
        { "$A79", 4, { { "Inconsistent or incomplete input data. Cannot start the simulation." } } },
        { "$A30", 3, { { "Error opening or reading internal file. Unit is listed." } } },
        { "$P30", 4, { { "Error processing external module interchange file." } } },
        { "$A31", 3, { { "Energy out of range for the ", "corresponding particle. Value ignored." } } },
        { "$A32", 2, { { "Energy limits redefined. Previous values replaced." } } },
        { "$A33", 3, { { "Invalid energy range. Directive ignored." } } },
        { "$A34", 4, { { "Error opening binary dump file. Unit is listed." } } },
        { "$A35", 4, { { "Error writing binary dump file. Unit is listed." } } },
        { "$A36", 4, { { "Error reading binary dump file. Unit is listed." } } },
        { "$A37", 4, { { "Binary dump file was written with an incompatible version." } } },
        { "$A38", 4, { { "Invalid input data directive." } } },
        { "$B38", 4, { { "Invalid input data directive in dump file." } } },
        { "$A39", 3, { { "Invalid table or histogram definition. Directive ignored." } } },
        { "$A40", 3, { { "Table or histogram number out of range. ", "Directive ignored." } } },
        { "$A41", 4, { { "Inconsistency in injection and/or ground levels." },
                       { "Injection and ground depths (g/cm2) and ", "altitudes (m) are listed:" } } },
        { "$A42", 4, { { "Invalid primary particle energy." } } },
        { "$A43", 2, { { "Primary energy below the threshold energy. Threshold reduced." } } },
        { "$A44", 4, { { "Error processing shower scratch file." } } },
        { "$A45", 4, { { "Internal inconsistency in particle stack data." } } },
        { "$CI1", 4, { { "Error opening compressed output data file." } } },
        { "$CI2", 4, { { "Error writing compressed output data file. Unit is listed." } } },
        { "$CI3", 4, { { "Error reading compressed output data file." } } },
        { "$CI4", 4, { { "Compressed output data file was not initialised with the" },
                       { "current AIRES version. Unit and file extension are listed." } } },
        { "$CI5", 4, { { "Not coincident extension or file number recorded in old ", "compressed" },
                       { "data file. Recorded number and file extension are listed." } } },
        { "$CI8", 4, { { "Base or checksum error in old compressed data file header." },
                       { "Unit is listed." } } },
        { "$CI9", 3, { { "Serious problem initializing ascii arrays ", "from file header data." } } },
        { "$CI7", 4, { { "Serious problem initializing the compressed i/o system." } } },
        { "$CC1", 2, { { "Compressed file not properly closed (title is listed)." },
                       { "Number of data blocks after recovery is listed." } } },
        { "$COF", 4, { { "Floating point overflow in compressed number encoding." } } },
        { "$CU1", 3, { { "There is no file header information available." } } },
        { "$DF1", 4, { { "Invalid AIRES version format in data file header." } } },
        { "$DF2", 4, { { "Data file written with a newer AIRES version. Upgrade AIRES." } } },
        { "$I01", 1, { { "Operation successfully completed:" } } }
      };
      return messages;
    }

  }


  // Keeps no state of its own: each call goes through the whole table again and registers it in
  // table order.
  void
  errinit()
  {
    for (const Message& m : Messages()) {
      // Mode 2 marks the first piece of a message, so it is set anew for each one. "$A41" shows
      // all three modes: its first line goes out with 2, "Injection and ground depths (g/cm2) and
      // " with 1, and "altitudes (m) are listed:" with 0.
      int mode = 2;
      for (const auto& line : m.fLines) {
        for (const char* const piece : line) {
          // Name and severity go with every piece, not just with the first. The strings built here
          // are temporaries that last only until the call returns.
          mtxtappnd(mode, CField(string(m.fName)), m.fSeverity, CField(string(piece)));
          // Whatever follows within this line is a continuation.
          mode = 0;
        }
        // Set after the pieces rather than before them, so that the first line keeps its 2 and
        // only later lines begin with 1.
        mode = 1;
      }
    }
  }

}
