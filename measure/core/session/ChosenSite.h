#pragma once
// Which site north on an alt-azimuth mount is taken for: the one the observer gives (the
// command line's --site, the window's field), else his profile's site = ..., else the one
// the image's file holds (a FITS header's OBSGEO-* or SITELAT/SITELONG, EXIF GPS).

#include <optional>
#include <string>

#include "observing/site/ObservingSite.h"

namespace heliopos::measure {

struct TChosenSite {
  std::optional<TSite> site;
  std::string from;     // "--site", "profile", the image's keywords ("OBSGEO-B/L/H", "EXIF GPS")
  std::string problem;  // why a site given somewhere was not used (a profile that does not read)
};

// Given:   given and givenFrom  the observer's (from names it: "--site", "typed");
//          profile  the observer's profile's site and why it did not read, when not;
//          file, fileFrom, fileRefusal  the image's, as its reader gave them
// Returned: the first site there is, and where it came from; none with problem saying
//          why the profile's or the file's site was refused, when one was.
TChosenSite ChooseSite(const std::optional<TSite>& given, const std::string& givenFrom,
                       const std::optional<TSite>& profile, const std::string& profileProblem,
                       const std::optional<TSite>& file, const std::string& fileFrom, const std::string& fileRefusal);

// The site of the observer's profile at its default place (DefaultProfilePath): none
// without a profile or without a site in it; problem then says why a profile there did
// not read ("PATH: line 3: 'site': ...").
struct TProfileSite {
  std::optional<TSite> site;
  std::string problem;
};
TProfileSite DefaultProfileSite();

// The site the window takes when the observer chooses north from the site and the
// measurement holds none yet: the profile's, else the image file's (what its reader
// gave: the site, its keywords, why one there was refused).
TChosenSite WindowSite(const std::optional<TSite>& file, const std::string& fileFrom, const std::string& fileRefusal);

}  // namespace heliopos::measure
