#pragma once
// The shape rules of a formation layout, checked when its file is read. Where the slots hang
// is counted as the designers draw a layout: a plank's ends half a plank to either side of
// where it hangs, a unit at the end it hangs from, a plank one rope below its end. Two planks
// hung from one plank meet end to end under its middle, so at most one of those two ends may
// carry something (a formation split in two there hangs each half from its own rope, and no
// single broken support below the root drops it all); planks of one row closer than a
// plank's width overlap. Either fault would draw and build pieces inside each other.

class FileReader;
class MapData;

// Reports every pair of slots that would hang on one point and every pair of planks that
// overlap, at the later slot's JSON pointer. Read values only: these
// reports leave the layout readable for the checks of the levels that use it.
void CheckLayoutShape(FileReader& file, const MapData& layout);
