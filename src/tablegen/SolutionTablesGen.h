// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The floor-beam solution tables and the slab tables of db-new/, made from the section
// catalogue by the design routines of this folder (see docs/technical-notes/beam-tables.md).
//
// Families written (grades 235, 355, 460 unless said otherwise):
//   rolled, distributed load, classic    <g>-<I|A|B|M>-Sxx-Cxx-classic-profile-<2|3>.txt
//   rolled, composite                    <g>-<I|A|B|M>-<S12|S14|S20|S25>-C30-composite-
//                                          profile-<1..5>.txt + studs1/2/3
//   rolled primary beams                 <g>-<I|A|B|M>-Sxx-Cxx-classic-point<2|3>-<2|3>.txt
//   cellular, classic (355, 460)         <g>-<I_I|A_A|IA_IA|B_B|M_M|JK_JK>-Sxx-Cxx-classic-
//                                          profile.txt + Ht, mass, a0, w, n
//   cellular, composite (355, 460)       <g>-<I_A|I_B|A_B>-<S12|S14>-C30-composite-profile.txt
//                                          + Ht, mass, a0, w, n, studs1/2/3; in 460 the
//                                          tees are S355 (top) and S460 (bottom)
//   slim floor                           <g>-<TVR|TVS>-<A|B|I>-S<depth>-profile.txt + plate,
//                                          weight, for every depth of the hollow core table
//                                          (one row per section and plate)
//   slabs                                1-slab.txt, 2-slab.txt, 3-slab.txt
//
// Capacities never rise with the span: a cell is at most the cell of the shorter span
// before it (the models may otherwise let a longer beam carry more, where a longer span
// brings enough studs for composite action that a shorter one lacks).
//
// Table rows. Sections ordered by their mass, lightest first. A section whose cells are
// all 0 is left out; no other is: the lookup's first adequate row is then the lightest
// adequate section at every span, even where a lighter section is stronger than a heavier
// one at another span (a slender web in S460, studs that miss the least degree of shear
// connection, an opening layout that suits a lighter pair). The rows are the same in all
// the tables of one stem (checks and companions).
//
// Slim-floor rows are a section with one plate that fits the slab, ordered by the mass of
// the whole beam as the weight table gives it (the mass the lookup prices); a row that is
// at no span stronger than every lighter row is left out. So the first adequate row is the
// lightest adequate beam; a section may be listed once per plate.
//
// File form: fields separated by ";", no commas, CR LF line ends, numbers with a point;
// capacities cut down to 0.1 (design::TableCell), 0 where nothing is carried.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tablegen/SectionCatalogue.h"
#include "tablegen/SlabDesign.h"

namespace qel::tablegen {

/// One generated file: its name in db-new/ and its content.
struct GeneratedFile {
  std::string name;
  std::string content;
};

/// Text of a number with `decimals` decimals, point separator, whatever the locale:
/// (12.25, 1) "12.3" is never produced, the caller rounds; 0 is written "0".
std::string FixedText(double value, int decimals);

/// Text of a slab table: row 1 the depths (cm), row 2 the own weights (kN/m2), then one
/// row per span with its cells.
std::string SlabTableText(const design::SlabTable& table);

/// Every solution and slab table, in a fixed order.
std::vector<GeneratedFile> SolutionTableFiles(const std::vector<CatalogueSection>& catalogue);

/// The families of tables SolutionTableFiles makes, in its order: the files of all of
/// them, one after the other, are SolutionTableFiles. Each reads only `catalogue` (kept
/// alive by the caller) and shares nothing with the others, so they may be made side by
/// side.
std::vector<std::function<std::vector<GeneratedFile>()>> SolutionTableFamilies(
    const std::vector<CatalogueSection>& catalogue);

/// Writes `files` into outDbNew (created when missing), in their order. Returns the paths
/// written. Throws std::runtime_error on a file that cannot be written.
std::vector<std::filesystem::path> WriteGeneratedFiles(const std::vector<GeneratedFile>& files,
                                                       const std::filesystem::path& outDbNew);

/// Reads the catalogue and writes every table of SolutionTableFiles into outDbNew
/// (created when missing). Returns the paths written. Throws std::runtime_error on a
/// catalogue error or a file that cannot be written.
std::vector<std::filesystem::path> WriteSolutionTables(const std::filesystem::path& catalogueDir,
                                                       const std::filesystem::path& outDbNew);

}  // namespace qel::tablegen
