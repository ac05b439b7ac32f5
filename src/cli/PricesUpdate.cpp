// SPDX-License-Identifier: GPL-3.0-or-later
// qel-cli prices update: the price-list update window without the window. It works on
// the user's own folders (USERPROFILE, else HOME), set up as the program's start-up
// does, lists what the update host offers for each country and takes the named lists.

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/InstallFolder.h"
#include "cli/PricesCli.h"
#include "platform/HttpClient.h"
#include "platform/Ui.h"
#include "prices/DefaultPriceList.h"
#include "prices/PriceList.h"
#include "prices/PriceUpdate.h"
#include "shell/Startup.h"

namespace qel::cli {

namespace {

int UpdateUsage(const std::string& problem = {}) {
  return CommandUsage(PricesUpdateHelp(), problem);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// The row of a name given to --take: the country or the file name, in any letter case.
std::optional<std::size_t> FindCountry(const app::AppState& state, const std::string& name) {
  const std::string wanted = Lower(name);
  for (std::size_t i = 0; i < state.countryPriceLists.size(); ++i) {
    const std::string& fileName = state.countryPriceLists[i][0];
    if (wanted == Lower(fileName) || wanted == Lower(prices::CountryName(fileName)) ||
        wanted == Lower(prices::CountryTitle(fileName))) {
      return i;
    }
  }
  return std::nullopt;
}

const char* AvailabilityText(const prices::ListingRow& listed) {
  switch (listed.availability) {
    case prices::Availability::Newer:
      return "newer on the server";
    case prices::Availability::Same:
      return "same";
    case prices::Availability::Older:
      return "older on the server";
    case prices::Availability::Unavailable:
      return prices::UnavailabilityText(listed.why);
    case prices::Availability::NotListed:
      break;
  }
  return "not listed";
}

}  // namespace

CommandHelp PricesUpdateHelp() {
  return {"prices update",
          "[--host HOST] [--take NAME...]",
          "Works on the user's own folders, set up as the program's start-up does: lists, for "
          "each of the nine country price lists, whether the update host offers a newer, the "
          "same or an older version, and takes the named lists. A list taken over is checked "
          "completely first; the previous one is kept beside it as a dated backup.",
          {{"--host HOST",
            "host name or address of the update server, optionally with :port; default: line "
            "1 of the working price list prices.prc"},
           {"--take NAME...",
            "take these lists: a country (France) or a list file name (prices-France.prc)"}},
          {{0,
            "the server was reached (and every named list taken); a row it has no usable "
            "list for says why: not found, refused as damaged, dated in the future"},
           {2,
            "usage error, the server cannot be reached (the reason on stderr), or a named "
            "list was not taken"}}};
}

namespace {

void PrintRow(const app::CountryPriceRow& row, const prices::ListingRow& listed) {
  std::cout << row[1] << ": " << AvailabilityText(listed);
  if (listed.availability == prices::Availability::Unavailable) {
    std::cout << " (" << listed.reason << ")\n";
  } else {
    std::cout << " (installed " << row[2] << ", server " << row[3] << ")\n";
  }
}

}  // namespace

int PricesUpdate(const std::vector<std::string>& args) {
  std::optional<std::string> host;
  std::vector<std::string> take;
  bool takeGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--host" && i + 1 < args.size() && !host) {
      host = args[++i];
    } else if (args[i] == "--take" && !takeGiven) {
      takeGiven = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) take.push_back(args[++i]);
      if (take.empty()) return UpdateUsage("option '--take' needs a value NAME...");
    } else {
      return UpdateUsage(Unexpected(args[i]));
    }
  }
  if (host && !prices::IsValidUpdateHost(*host)) {
    std::cerr << "qel-cli: \"" << *host
              << "\" is not a host name; give a name or address, optionally with :port\n";
    return 2;
  }

  platform::ConsoleUi ui;
  app::AppState state;
  app::AppPaths paths = app::AppPaths::ForInstallFolder(app::InstallFolder());
  prices::PriceList working;
  app::Initialise(state, paths, working, ui, app::ProfileFolder());

  std::array<bool, app::kCountryCount> ticked{};
  for (const std::string& name : take) {
    const std::optional<std::size_t> row = FindCountry(state, name);
    if (!row) {
      std::cerr << "qel-cli: \"" << name << "\" is not one of the country price lists\n";
      return UpdateUsage();
    }
    ticked[*row] = true;
  }

  if (!host) {
    // Start-up has read the working list and reported a failure to read it.
    if (working.FilePath.empty()) return 2;
    host = working.UpdateHost;
  }
  std::cout << "update host: " << (prices::IsValidUpdateHost(*host) ? *host : "(not valid)")
            << '\n';

  platform::CurlHttpClient http;
  const prices::Listing listing = prices::CheckUpdatesAvilabilietes(
      state, paths, *host, http, ui, [&](int row, const prices::ListingRow& listed) {
        PrintRow(state.countryPriceLists[static_cast<std::size_t>(row)], listed);
        return true;
      });
  if (!listing.complete) return 2;
  // A server that answered for no list at all is no update: said on stderr, not
  // listed as nine lists it would lack.
  const auto unreached = [](const prices::ListingRow& listed) {
    return listed.availability == prices::Availability::Unavailable &&
           listed.why == prices::Unavailability::Unreachable;
  };
  if (std::all_of(listing.rows.begin(), listing.rows.end(), unreached)) {
    std::cerr << "qel-cli prices update: the update server " << *host
              << " cannot be reached: " << listing.rows.back().reason << '\n';
    return 2;
  }
  if (take.empty()) return 0;

  prices::SetTicks(state, ticked);
  const prices::UpdateResult result = prices::UpdateTickedLists(state, paths, ui, prices::Today());
  for (const prices::RowUpdate& update : result.rows) {
    if (!update.replaced) continue;
    std::cout << "updated: " << state.countryPriceLists[static_cast<std::size_t>(update.row)][0];
    if (!update.backup.empty())
      std::cout << " (backup " << update.backup.filename().string() << ')';
    std::cout << '\n';
  }
  return result.AllReplaced() ? 0 : 2;
}

}  // namespace qel::cli
