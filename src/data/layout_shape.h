#pragma once
// The shape rules of a formation layout, checked when its file is read. Layouts are zigzag
// chains: a plank carries at most one plank, the rest of the chain, and units on its free
// ends. Where the slots hang is counted as the designers draw a layout: a plank's ends half a
// plank to either side of where it hangs, a unit at the end it hangs from, a plank one rope
// below its end. Two planks hung from one plank meet end to end under its middle, so what
// hangs from those two ends lands on one point; planks of one row closer than a plank's
// width overlap. Either would draw and build pieces inside each other.

class FileReader;
class MapData;

// Reports every plank that holds two planks and every pair of slots that would hang on one
// point or planks that overlap, at the later slot's JSON pointer. Read values only: these
// reports leave the layout readable for the checks of the levels that use it.
void CheckLayoutShape(FileReader& file, const MapData& layout);
