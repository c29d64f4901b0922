#pragma once

// The file dialogs' filters for what a GIS or a CAD hands over.
inline constexpr const char* kFiltroRaster =
    "Modelli del terreno (*.tif *.tiff *.asc *.img *.vrt *.bil *.flt *.dem);;Tutti i file (*)";
inline constexpr const char* kFiltroVettoriale =
    "Dati vettoriali (*.gpkg *.shp *.dxf *.geojson *.json *.kml *.gml *.sqlite);;"
    "Tutti i file (*)";
