<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>heliopos::TMcIntoshCheck</name>
    <message>
        <source>D needs an extent of at most 10 deg, the group spans %1</source>
        <translation>D vyžaduje rozsah nejvýše 10°, skupina zabírá %1°</translation>
    </message>
    <message>
        <source>E needs an extent of more than 10 and at most 15 deg, the group spans %1</source>
        <translation>E vyžaduje rozsah větší než 10° a nejvýše 15°, skupina zabírá %1°</translation>
    </message>
    <message>
        <source>F needs an extent of more than 15 deg, the group spans %1</source>
        <translation>F vyžaduje rozsah větší než 15°, skupina zabírá %1°</translation>
    </message>
    <message>
        <source>%1 needs a penumbra more than 2.5 deg north-south, the largest spot covers %2 MSH (a round one needs %3)</source>
        <translation>%1 vyžaduje penumbru větší než 2,5° ve směru sever–jih, největší skvrna pokrývá %2 MSH (kruhová potřebuje %3)</translation>
    </message>
    <message>
        <source>%1 is a bipolar class, the group has one spot</source>
        <translation>%1 je bipolární třída, skupina má jedinou skvrnu</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TCommands</name>
    <message>
        <source>&amp;New measurement</source>
        <translation>&amp;Nové měření</translation>
    </message>
    <message>
        <source>&amp;Open image...</source>
        <translation>&amp;Otevřít obrázek...</translation>
    </message>
    <message>
        <source>Open &amp;measurement...</source>
        <translation>Otevřít &amp;měření...</translation>
    </message>
    <message>
        <source>&amp;Save measurement</source>
        <translation>&amp;Uložit měření</translation>
    </message>
    <message>
        <source>Save measurement &amp;as...</source>
        <translation>Uložit měření &amp;jako...</translation>
    </message>
    <message>
        <source>Open &amp;NOAA regions...</source>
        <translation>Otevřít oblasti &amp;NOAA...</translation>
    </message>
    <message>
        <source>Close NOAA regions</source>
        <translation>Zavřít oblasti NOAA</translation>
    </message>
    <message>
        <source>Open the rotation&apos;s ma&amp;p...</source>
        <translation>Otevřít &amp;mapu rotace...</translation>
    </message>
    <message>
        <source>Export results as &amp;CSV...</source>
        <translation>Exportovat výsledky do &amp;CSV...</translation>
    </message>
    <message>
        <source>Export annotated image as &amp;PNG...</source>
        <translation>Exportovat popsaný obrázek do &amp;PNG...</translation>
    </message>
    <message>
        <source>Drawing &amp;template...</source>
        <translation>&amp;Šablona pro kresbu...</translation>
    </message>
    <message>
        <source>Monthly &amp;report...</source>
        <translation>Měsíční &amp;hlášení...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Znovu</translation>
    </message>
    <message>
        <source>&amp;Delete selected point</source>
        <translation>&amp;Smazat vybraný bod</translation>
    </message>
    <message>
        <source>Clear &amp;limb points</source>
        <translation>Smazat &amp;body okraje</translation>
    </message>
    <message>
        <source>&amp;Merge spot with the nearest</source>
        <translation>S&amp;loučit skvrnu s nejbližší</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Přiblížit</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Oddálit</translation>
    </message>
    <message>
        <source>&amp;Actual size (1:1)</source>
        <translation>&amp;Skutečná velikost (1:1)</translation>
    </message>
    <message>
        <source>&amp;Fit to window</source>
        <translation>Přizpůsobit &amp;oknu</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Výběr</translation>
    </message>
    <message>
        <source>Select and drag points; Delete removes the selected one</source>
        <translation>Vybírá a posouvá body; Delete vybraný smaže</translation>
    </message>
    <message>
        <source>Limb points</source>
        <translation>Body okraje</translation>
    </message>
    <message>
        <source>Click points on the limb, three or more</source>
        <translation>Klikněte na okraj disku, nejméně třikrát</translation>
    </message>
    <message>
        <source>Spots</source>
        <translation>Skvrny</translation>
    </message>
    <message>
        <source>Click each spot</source>
        <translation>Klikněte na každou skvrnu</translation>
    </message>
    <message>
        <source>North-south line</source>
        <translation>Čára sever–jih</translation>
    </message>
    <message>
        <source>Click the south end first, then the north end</source>
        <translation>Nejprve jižní konec, potom severní</translation>
    </message>
    <message>
        <source>Drift line</source>
        <translation>Čára driftu</translation>
    </message>
    <message>
        <source>Click the earlier point first, then the later (westward) one</source>
        <translation>Nejprve dřívější bod, potom pozdější (západní)</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Plocha</translation>
    </message>
    <message>
        <source>Click round a spot&apos;s outline; the first point, Enter or a double click closes it, Esc cancels</source>
        <translation>Klikejte po obrysu skvrny; první bod, Enter nebo dvojklik obrys uzavře, Esc ho zruší</translation>
    </message>
    <message>
        <source>Find &amp;disc</source>
        <translation>Najít &amp;disk</translation>
    </message>
    <message>
        <source>Find &amp;spots...</source>
        <translation>Najít &amp;skvrny...</translation>
    </message>
    <message>
        <source>Show spot &amp;mask</source>
        <translation>Zobrazit &amp;masku skvrn</translation>
    </message>
    <message>
        <source>&amp;Suggest groups</source>
        <translation>&amp;Navrhnout skupiny</translation>
    </message>
    <message>
        <source>&amp;Merge selected groups</source>
        <translation>&amp;Sloučit vybrané skupiny</translation>
    </message>
    <message>
        <source>Split selected &amp;spots into a new group</source>
        <translation>&amp;Oddělit vybrané skvrny do nové skupiny</translation>
    </message>
    <message>
        <source>Split selected group as s&amp;uggested</source>
        <translation>&amp;Rozdělit vybranou skupinu podle návrhu</translation>
    </message>
    <message>
        <source>&amp;Thresholds...</source>
        <translation>&amp;Prahy...</translation>
    </message>
    <message>
        <source>Remove the selected spot&apos;s &amp;outline</source>
        <translation>Odstranit o&amp;brys vybrané skvrny</translation>
    </message>
    <message>
        <source>&amp;About heliopos-measure</source>
        <translation>&amp;O programu heliopos-measure</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazení</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>Nás&amp;troje</translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation>Sk&amp;upiny</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1, y %2</translation>
    </message>
    <message>
        <source>   value %1</source>
        <translation>   hodnota %1</translation>
    </message>
    <message>
        <source>   b %1°   l %2°   CMD %3°</source>
        <translation>   b %1°   l %2°   CMD %3°</translation>
    </message>
    <message>
        <source>Zoom %1%</source>
        <translation>Zvětšení %1 %</translation>
    </message>
    <message>
        <source>F&amp;latten limb darkening</source>
        <translation>&amp;Vyrovnat okrajové ztemnění</translation>
    </message>
    <message>
        <source>North from a second &amp;image...</source>
        <translation>Sever z druhého &amp;obrázku...</translation>
    </message>
    <message>
        <source>Suggest groups</source>
        <translation>Navrhnout skupiny</translation>
    </message>
    <message>
        <source>About heliopos-measure</source>
        <translation>O programu heliopos-measure</translation>
    </message>
    <message>
        <source>heliopos-measure: heliographic positions of sunspots measured on drawings and photographs of the Sun.

Click the limb (L), set north with a line (N, D) or an angle, type the time, click the spots (S). Scroll zooms, dragging pans.</source>
        <translation>heliopos-measure: heliografické polohy slunečních skvrn měřené na kresbách a fotografiích Slunce.

Klikněte na okraj (L), určete sever čarou (N, D) nebo úhlem, zadejte čas, klikněte na skvrny (S). Kolečko myši zvětšuje, tažení posouvá.</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TDirections</name>
    <message>
        <source>N</source>
        <translation>S</translation>
    </message>
    <message>
        <source>E</source>
        <translation>V</translation>
    </message>
    <message>
        <source>S</source>
        <translation>J</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Z</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TDocument</name>
    <message>
        <source>Save the changes to the measurement first?</source>
        <translation>Uložit nejprve změny měření?</translation>
    </message>
    <message>
        <source>Save measurement</source>
        <translation>Uložit měření</translation>
    </message>
    <message>
        <source>Saved %1 and %2</source>
        <translation>Uloženo %1 a %2</translation>
    </message>
    <message>
        <source>Saved %1 and %2.
The table will not reduce until the time is corrected: %3</source>
        <translation>Uloženo %1 a %2.
Tabulku nepůjde zredukovat, dokud nebude opraven čas: %3</translation>
    </message>
    <message>
        <source>Camera clock</source>
        <translation>Hodiny fotoaparátu</translation>
    </message>
    <message>
        <source>The photograph&apos;s time (%1) has no time zone.
The camera&apos;s clock is ahead of UTC by (hours):</source>
        <translation>Čas snímku (%1) nemá časové pásmo.
Hodiny fotoaparátu jdou oproti UTC napřed o (hodin):</translation>
    </message>
    <message>
        <source>Type the hours from -14 to 14, such as 1 or -5.5.</source>
        <translation>Zadejte hodiny od -14 do 14, například 1 nebo -5,5.</translation>
    </message>
    <message>
        <source> (radius from %1)</source>
        <translation> (poloměr z %1)</translation>
    </message>
    <message>
        <source>%1: type the time of the observation</source>
        <translation>%1: zadejte čas pozorování</translation>
    </message>
    <message>
        <source>The image &apos;%1&apos; was not found, neither where the measurement names it nor beside it.
Locate the image? Without it the measurement opens with its points and spots only.</source>
        <translation>Obrázek &apos;%1&apos; nebyl nalezen ani tam, kde ho měření uvádí, ani vedle něj.
Najít obrázek? Bez něj se měření otevře jen s body a skvrnami.</translation>
    </message>
    <message>
        <source>Locate the image</source>
        <translation>Najít obrázek</translation>
    </message>
    <message>
        <source>The image was found beside the measurement.</source>
        <translation>Obrázek byl nalezen vedle měření.</translation>
    </message>
    <message>
        <source>The NOAA regions could not be read again; the measurement opens without them.
%1</source>
        <translation>Oblasti NOAA se nepodařilo znovu načíst; měření se otevře bez nich.
%1</translation>
    </message>
    <message>
        <source>Open image</source>
        <translation>Otevřít obrázek</translation>
    </message>
    <message>
        <source>Open measurement</source>
        <translation>Otevřít měření</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Všechny soubory</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Obrázky</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Měření</translation>
    </message>
    <message>
        <source>Spot tables</source>
        <translation>Tabulky skvrn</translation>
    </message>
    <message>
        <source>Locate the image...</source>
        <translation>Najít obrázek...</translation>
    </message>
    <message>
        <source>Open without it</source>
        <translation>Otevřít bez něj</translation>
    </message>
    <message>
        <source>Save the measurement first: the map is drawn from the measurements saved in its folder.</source>
        <translation>Nejprve měření uložte: mapa se kreslí z měření uložených v jeho složce.</translation>
    </message>
    <message>
        <source>The measurement has no time and groups yet: there is no rotation to map.</source>
        <translation>Měření zatím nemá čas a skupiny: není rotace, kterou by šlo zmapovat.</translation>
    </message>
    <message>
        <source>The map is saved as %1.</source>
        <translation>Mapa je uložena jako %1.</translation>
    </message>
    <message>
        <source>Replace the groups named now, and the reasons of their splits, with the suggested ones?</source>
        <translation>Nahradit dosavadní skupiny a důvody jejich rozdělení navrženými skupinami?</translation>
    </message>
    <message>
        <source>Select two groups or more in the group list to merge them</source>
        <translation>Ke sloučení vyberte v seznamu skupin dvě nebo více skupin</translation>
    </message>
    <message>
        <source>Select the spots to split out in the spot table</source>
        <translation>Skvrny k oddělení vyberte v tabulce skvrn</translation>
    </message>
    <message>
        <source>Split off as group %1</source>
        <translation>Odděleno jako skupina %1</translation>
    </message>
    <message>
        <source>Select one group in the group list to split it</source>
        <translation>K rozdělení vyberte v seznamu skupin jednu skupinu</translation>
    </message>
    <message>
        <source>Open NOAA regions</source>
        <translation>Otevřít oblasti NOAA</translation>
    </message>
    <message>
        <source>NOAA regions of %1: %2 with spots</source>
        <translation>Oblasti NOAA ze dne %1: se skvrnami %2</translation>
    </message>
    <message>
        <source>; %1 lines not understood</source>
        <translation>; nerozpoznané řádky: %1</translation>
    </message>
    <message>
        <source>Solar Region Summaries</source>
        <translation>Souhrny aktivních oblastí (SRS)</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TGroupRows</name>
    <message>
        <source>Group</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>b (°)</source>
        <translation>b (°)</translation>
    </message>
    <message>
        <source>l (°)</source>
        <translation>l (°)</translation>
    </message>
    <message>
        <source>LL (°)</source>
        <translation>LL (°)</translation>
    </message>
    <message>
        <source>Extent in Carrington longitude</source>
        <translation>Rozsah v Carringtonově délce</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Třída</translation>
    </message>
    <message>
        <source>NOAA</source>
        <translation>NOAA</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Stopa</translation>
    </message>
    <message>
        <source>The group followed through the measurements saved in the same folder</source>
        <translation>Skupina sledovaná v měřeních uložených ve stejné složce</translation>
    </message>
    <message>
        <source>Seen since</source>
        <translation>Viděna od</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(žádná)</translation>
    </message>
    <message>
        <source>NOAA %1, %2° from the group</source>
        <translation>NOAA %1, %2° od skupiny</translation>
    </message>
    <message>
        <source>none</source>
        <translation>žádná</translation>
    </message>
    <message>
        <source>no NOAA region within %1°</source>
        <translation>žádná oblast NOAA do %1°</translation>
    </message>
    <message>
        <source>%1, passage %2</source>
        <translation>%1, %2. přechod</translation>
    </message>
    <message>
        <source>Longer than %1° in longitude: one group or two? Yours to decide.</source>
        <translation>Delší než %1° v délce: jedna skupina, nebo dvě? Rozhodnutí je na vás.</translation>
    </message>
    <message>
        <source>Spots without a group, not counted: %1</source>
        <translation>Skvrny bez skupiny, nezapočtené: %1</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>Groups (%1)</source>
        <translation>Skupiny (%1)</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TGroupingFields</name>
    <message>
        <source>Spots join within, in latitude:</source>
        <translation>Skvrny se spojují do vzdálenosti v šířce:</translation>
    </message>
    <message>
        <source>and in longitude:</source>
        <translation>a v délce:</translation>
    </message>
    <message>
        <source>A group longer than this is flagged:</source>
        <translation>Skupina delší než toto se označí:</translation>
    </message>
    <message>
        <source>Type a number of degrees from %1 to %2.</source>
        <translation>Zadejte počet stupňů od %1 do %2.</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TMainWindow</name>
    <message>
        <source>Angle ↺ from up:</source>
        <translation>Úhel ↺ od horního okraje:</translation>
    </message>
    <message>
        <source>heliopos-measure</source>
        <translation>heliopos-measure</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Měření</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Nástroje</translation>
    </message>
    <message>
        <source>Spots</source>
        <translation>Skvrny</translation>
    </message>
    <message>
        <source>North-south line</source>
        <translation>Čára sever–jih</translation>
    </message>
    <message>
        <source>Drift line</source>
        <translation>Čára driftu</translation>
    </message>
    <message>
        <source>Find disc</source>
        <translation>Najít disk</translation>
    </message>
    <message>
        <source>Disc</source>
        <translation>Disk</translation>
    </message>
    <message>
        <source>Clear limb points</source>
        <translation>Smazat body okraje</translation>
    </message>
    <message>
        <source>North</source>
        <translation>Sever</translation>
    </message>
    <message>
        <source>Angle typed in</source>
        <translation>Zadaný úhel</translation>
    </message>
    <message>
        <source>Direction of celestial north, degrees from image up, counter-clockwise</source>
        <translation>Směr světového severu ve stupních od horního okraje obrázku, proti směru hodinových ručiček</translation>
    </message>
    <message>
        <source>Mirrored (east-west reversed)</source>
        <translation>Zrcadlově (prohozený východ a západ)</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Podle:</translation>
    </message>
    <message>
        <source>The Sun</source>
        <translation>Slunce</translation>
    </message>
    <message>
        <source>Empty: the ephemeris value; a number typed here replaces it</source>
        <translation>Prázdné: hodnota z efemeridy; zadané číslo ji nahradí</translation>
    </message>
    <message>
        <source>Plain (as the window)</source>
        <translation>Prostá (jako okno)</translation>
    </message>
    <message>
        <source>Exact (semi-diameter)</source>
        <translation>Přesná (se zdánlivým poloměrem)</translation>
    </message>
    <message>
        <source>Time (UTC):</source>
        <translation>Čas (UTC):</translation>
    </message>
    <message>
        <source>P:</source>
        <translation>P:</translation>
    </message>
    <message>
        <source>B0:</source>
        <translation>B0:</translation>
    </message>
    <message>
        <source>L0:</source>
        <translation>L0:</translation>
    </message>
    <message>
        <source>Reduction:</source>
        <translation>Redukce:</translation>
    </message>
    <message>
        <source>Uncertainty</source>
        <translation>Nejistota</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>photograph</source>
        <translation>fotografie</translation>
    </message>
    <message>
        <source>The drawn disc&apos;s diameter in mm: a click is then 0.5 mm on the paper</source>
        <translation>Průměr nakresleného disku v mm: kliknutí je pak 0,5 mm na papíře</translation>
    </message>
    <message>
        <source>Click σ:</source>
        <translation>σ kliknutí:</translation>
    </message>
    <message>
        <source>Drawing Ø (mm):</source>
        <translation>Ø kresby (mm):</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Síť</translation>
    </message>
    <message>
        <source>Show the grid</source>
        <translation>Zobrazit síť</translation>
    </message>
    <message>
        <source>Carrington longitudes</source>
        <translation>Carringtonovy délky</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Krok:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Krytí:</translation>
    </message>
    <message>
        <source>Display (FITS)</source>
        <translation>Zobrazení (FITS)</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineární</translation>
    </message>
    <message>
        <source>Logarithmic</source>
        <translation>Logaritmické</translation>
    </message>
    <message>
        <source>Stretch:</source>
        <translation>Roztažení:</translation>
    </message>
    <message>
        <source>Black at:</source>
        <translation>Černá od:</translation>
    </message>
    <message>
        <source>White at:</source>
        <translation>Bílá od:</translation>
    </message>
    <message>
        <source>P = %1°   B0 = %2°   L0 = %3°</source>
        <translation>P = %1°   B0 = %2°   L0 = %3°</translation>
    </message>
    <message>
        <source>CR %1</source>
        <translation>CR %1</translation>
    </message>
    <message>
        <source>%1: b %2°  l %3°  CMD %4°</source>
        <translation>%1: b %2°  l %3°  CMD %4°</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>Exportovat výsledky</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export annotated image</source>
        <translation>Exportovat popsaný obrázek</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>Drawing template</source>
        <translation>Šablona pro kresbu</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>For a projection screen</source>
        <translation>Pro projekční stínítko</translation>
    </message>
    <message>
        <source>Disc diameter:</source>
        <translation>Průměr disku:</translation>
    </message>
    <message>
        <source>Grid step:</source>
        <translation>Krok sítě:</translation>
    </message>
    <message>
        <source>Save drawing template</source>
        <translation>Uložit šablonu pro kresbu</translation>
    </message>
    <message>
        <source>PDF (*.pdf);;SVG (*.svg)</source>
        <translation>PDF (*.pdf);;SVG (*.svg)</translation>
    </message>
    <message>
        <source>Template written to %1</source>
        <translation>Šablona zapsána do %1</translation>
    </message>
    <message>
        <source>Time: %1 %2</source>
        <translation>Čas: %1 %2</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: the picture cannot be encoded</source>
        <translation>nelze zapsat &apos;%1&apos;: obrázek nelze zakódovat</translation>
    </message>
    <message>
        <source>The day</source>
        <translation>Den</translation>
    </message>
    <message>
        <source>Seeing, 1 (excellent) to 5 (very poor)</source>
        <translation>Klid ovzduší (seeing), 1 (výborný) až 5 (velmi špatný)</translation>
    </message>
    <message>
        <source>Your code in the network you report to</source>
        <translation>Vaše číslo v síti, které pozorování posíláte</translation>
    </message>
    <message>
        <source>Seeing:</source>
        <translation>Klid ovzduší:</translation>
    </message>
    <message>
        <source>Observer:</source>
        <translation>Pozorovatel:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Průzračnost:</translation>
    </message>
    <message>
        <source>Find spots needs the disc: Find disc, or click three or more points on the limb.</source>
        <translation>Hledání skvrn potřebuje disk: Najít disk, nebo klikněte na tři či více bodů okraje.</translation>
    </message>
    <message>
        <source>Find spots</source>
        <translation>Najít skvrny</translation>
    </message>
    <message>
        <source>A pixel darker than this fraction of the quiet Sun is spot (0.85-0.92 usual)</source>
        <translation>Pixel tmavší než tento podíl klidné fotosféry patří skvrně (obvykle 0,85–0,92)</translation>
    </message>
    <message>
        <source>Darker than this fraction of the quiet Sun is umbra (0.55-0.65 usual)</source>
        <translation>Tmavší než tento podíl klidné fotosféry je jádro (obvykle 0,55–0,65)</translation>
    </message>
    <message>
        <source>Smaller spots are noise or pores and are left out</source>
        <translation>Menší skvrny jsou šum nebo póry a vynechají se</translation>
    </message>
    <message>
        <source>Penumbra below:</source>
        <translation>Polostín pod:</translation>
    </message>
    <message>
        <source>Umbra below:</source>
        <translation>Jádro pod:</translation>
    </message>
    <message>
        <source>Smallest spot:</source>
        <translation>Nejmenší skvrna:</translation>
    </message>
    <message>
        <source>Suggest groups</source>
        <translation>Navrhnout skupiny</translation>
    </message>
    <message>
        <source>Group the spots by their positions (single linkage), replacing the groups named</source>
        <translation>Seskupí skvrny podle jejich poloh (jednoduché spojování) a nahradí dosavadní skupiny</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Sloučit</translation>
    </message>
    <message>
        <source>Join the groups selected in this list into the first of them</source>
        <translation>Sloučí skupiny vybrané v seznamu do první z nich</translation>
    </message>
    <message>
        <source>Split spots</source>
        <translation>Oddělit skvrny</translation>
    </message>
    <message>
        <source>The spots selected in the spot table become a group of their own</source>
        <translation>Skvrny vybrané v tabulce skvrn vytvoří samostatnou skupinu</translation>
    </message>
    <message>
        <source>Split as suggested</source>
        <translation>Rozdělit podle návrhu</translation>
    </message>
    <message>
        <source>Part the selected group as the suggestion would</source>
        <translation>Rozdělí vybranou skupinu tak, jak by ji rozdělil návrh</translation>
    </message>
    <message>
        <source>Thresholds...</source>
        <translation>Prahy...</translation>
    </message>
    <message>
        <source>The distances within which spots join a group</source>
        <translation>Vzdálenosti, do nichž se skvrny spojují do skupiny</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>Grouping thresholds</source>
        <translation>Prahy seskupování</translation>
    </message>
    <message>
        <source>Time of the drawing or photograph, UTC: 2013-04-01 08:15, 1.4.2013 8:15, 2013-04-01T08:15Z; &quot; TT&quot; after it for Terrestrial Time</source>
        <translation>Čas kresby nebo snímku v UTC: 2013-04-01 08:15, 1.4.2013 8:15, 2013-04-01T08:15Z; „ TT“ za ním pro terestrický čas</translation>
    </message>
    <message>
        <source>Your quality of the observation, 1 (best) to 5: the ČESLOPOL protocol&apos;s Q</source>
        <translation>Vaše hodnocení pozorování, 1 (nejlepší) až 5: Q protokolu ČESLOPOL</translation>
    </message>
    <message>
        <source>Q:</source>
        <translation>Q:</translation>
    </message>
    <message>
        <source>From the site (alt-azimuth mount)</source>
        <translation>Z místa pozorování (azimutální montáž)</translation>
    </message>
    <message>
        <source>Latitude, longitude (degrees, east positive) and height in metres; with decimal commas, parted by semicolons</source>
        <translation>Zeměpisná šířka, délka (stupně, východní kladně) a výška v metrech; s desetinnými čárkami oddělené středníky</translation>
    </message>
    <message>
        <source>Where the zenith lies on the image, degrees counter-clockwise from up (0: up is the zenith)</source>
        <translation>Kde na obrázku leží zenit, ve stupních od horního okraje proti směru hodinových ručiček (0: nahoře je zenit)</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Místo:</translation>
    </message>
    <message>
        <source>Zenith ↺ from up:</source>
        <translation>Zenit ↺ od horního okraje:</translation>
    </message>
    <message>
        <source>North from a second image</source>
        <translation>Sever z druhého obrázku</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TMeasurement</name>
    <message>
        <source>the north direction is not set</source>
        <translation>směr severu není určen</translation>
    </message>
    <message>
        <source>the disc is not fitted (three limb points or more)</source>
        <translation>disk není proložen (tři nebo více bodů okraje)</translation>
    </message>
    <message>
        <source>the spot lies outside the disc</source>
        <translation>skvrna leží mimo disk</translation>
    </message>
    <message>
        <source>no spot has a heliographic position yet (the disc, north and the time)</source>
        <translation>žádná skvrna ještě nemá heliografickou polohu (disk, sever a čas)</translation>
    </message>
    <message>
        <source>there is no such group</source>
        <translation>taková skupina neexistuje</translation>
    </message>
    <message>
        <source>another group has that name: merge the two groups instead</source>
        <translation>tento název má jiná skupina: skupiny raději slučte</translation>
    </message>
    <message>
        <source>a group&apos;s name cannot be empty or hold a tab or a line break</source>
        <translation>název skupiny nesmí být prázdný ani obsahovat tabulátor či konec řádku</translation>
    </message>
    <message>
        <source>the spots to split out must all belong to one group</source>
        <translation>oddělované skvrny musí všechny patřit do jedné skupiny</translation>
    </message>
    <message>
        <source>these are all the group&apos;s spots: rename the group instead</source>
        <translation>to jsou všechny skvrny skupiny: skupinu raději přejmenujte</translation>
    </message>
    <message>
        <source>the suggested grouping keeps these spots in one group</source>
        <translation>navržené seskupení ponechává tyto skvrny v jedné skupině</translation>
    </message>
    <message>
        <source>not a McIntosh class (Zpc: A, B, C, D, E, F or H, then the penumbra and the distribution, as Dkc)</source>
        <translation>není to McIntoshova třída (Zpc: A, B, C, D, E, F nebo H, pak polostín a rozložení, např. Dkc)</translation>
    </message>
    <message>
        <source>n must be a whole number, 0 or more</source>
        <translation>n musí být celé číslo, 0 nebo větší</translation>
    </message>
    <message>
        <source>an outline needs three points or more around the spot</source>
        <translation>obrys potřebuje kolem skvrny tři nebo více bodů</translation>
    </message>
    <message>
        <source>the outline holds no spot: select the spot first</source>
        <translation>v obrysu není žádná skvrna: nejprve skvrnu vyberte</translation>
    </message>
    <message>
        <source>the outline crosses itself: draw it once round the spot</source>
        <translation>obrys kříží sám sebe: obtáhněte skvrnu jen jednou dokola</translation>
    </message>
    <message>
        <source>no time: type the time, or P, B0 and L0</source>
        <translation>chybí čas: zadejte čas, nebo P, B0 a L0</translation>
    </message>
    <message>
        <source>the time cannot be read</source>
        <translation>čas nelze přečíst</translation>
    </message>
    <message>
        <source>the time is outside the years 1800-2200</source>
        <translation>čas leží mimo roky 1800–2200</translation>
    </message>
    <message>
        <source>the point cannot be reduced</source>
        <translation>bod nelze redukovat</translation>
    </message>
    <message>
        <source>north from the site needs the site (latitude, longitude)</source>
        <translation>sever z místa pozorování potřebuje místo (zeměpisnou šířku a délku)</translation>
    </message>
    <message>
        <source>the Sun is below the horizon at the site at that time</source>
        <translation>Slunce je v tu dobu na místě pozorování pod obzorem</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TMonthReportDialog</name>
    <message>
        <source>Monthly report</source>
        <translation>Měsíční hlášení</translation>
    </message>
    <message>
        <source>&amp;Tables...</source>
        <translation>&amp;Tabulky...</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Složka...</translation>
    </message>
    <message>
        <source>&amp;Profile...</source>
        <translation>&amp;Profil...</translation>
    </message>
    <message>
        <source>&amp;Save report...</source>
        <translation>&amp;Uložit hlášení...</translation>
    </message>
    <message>
        <source>Save &amp;bars...</source>
        <translation>Uložit sloupcový &amp;graf...</translation>
    </message>
    <message>
        <source>Save b&amp;utterfly...</source>
        <translation>Uložit &amp;motýlkový diagram...</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Měsíc:</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Síť:</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Název souboru:</translation>
    </message>
    <message>
        <source>Problems the network would find:</source>
        <translation>Problémy, které by síť našla:</translation>
    </message>
    <message>
        <source>Refused: </source>
        <translation>Odmítnuto: </translation>
    </message>
    <message>
        <source>Warning: </source>
        <translation>Upozornění: </translation>
    </message>
    <message>
        <source>Tables of the month</source>
        <translation>Tabulky měsíce</translation>
    </message>
    <message>
        <source>Saved measurements (*.tsv)</source>
        <translation>Uložená měření (*.tsv)</translation>
    </message>
    <message>
        <source>Folder of the month&apos;s measurements</source>
        <translation>Složka s měřeními měsíce</translation>
    </message>
    <message>
        <source>Observer&apos;s profile</source>
        <translation>Profil pozorovatele</translation>
    </message>
    <message>
        <source>Profiles (*.ini);;All files (*)</source>
        <translation>Profily (*.ini);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Uložit hlášení</translation>
    </message>
    <message>
        <source>Save butterfly diagram</source>
        <translation>Uložit motýlkový diagram</translation>
    </message>
    <message>
        <source>Save the month&apos;s bars</source>
        <translation>Uložit sloupcový graf měsíce</translation>
    </message>
    <message>
        <source>SVG pictures (*.svg)</source>
        <translation>Obrázky SVG (*.svg)</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TPanelTexts</name>
    <message>
        <source>Click three or more points on the limb (tool L), or Find disc.</source>
        <translation>Klikněte na tři nebo více bodů okraje (nástroj L), nebo Najít disk.</translation>
    </message>
    <message>
        <source>Centre %1, %2 px; radius %3 px; rms residual %4 px (%5 points)</source>
        <translation>Střed %1, %2 px; poloměr %3 px; střední odchylka %4 px (%5 bodů)</translation>
    </message>
    <message>
        <source> — from the header</source>
        <translation> — z hlavičky</translation>
    </message>
    <message>
        <source>Mark the line with two clicks (tool N: the south end first).</source>
        <translation>Označte čáru dvěma kliknutími (nástroj N: nejprve jižní konec).</translation>
    </message>
    <message>
        <source>North at %1° from image up, counter-clockwise</source>
        <translation>Sever %1° od horního okraje obrázku, proti směru hodinových ručiček</translation>
    </message>
    <message>
        <source>P %1°, B0 %2°, L0 %3°</source>
        <translation>P %1°, B0 %2°, L0 %3°</translation>
    </message>
    <message>
        <source>, CR %1, S %2′</source>
        <translation>, CR %1, S %2′</translation>
    </message>
    <message>
        <source>
B0 and L0 from the header (the spacecraft&apos;s view; L0 geometric, without light time)</source>
        <translation>
B0 a L0 z hlavičky (pohled sondy; L0 geometrická, bez světelného času)</translation>
    </message>
    <message>
        <source>; from the Earth B0 %1°, L0 %2°</source>
        <translation>; ze Země B0 %1°, L0 %2°</translation>
    </message>
    <message>
        <source>The day&apos;s numbers follow once the disc, north and the time are set.</source>
        <translation>Čísla dne se ukážou, jakmile bude určen disk, sever a čas.</translation>
    </message>
    <message>
        <source>g %1  f %2  R %3</source>
        <translation>g %1  f %2  R %3</translation>
    </message>
    <message>
        <source>     N: g %1 f %2 R %3</source>
        <translation>     S: g %1 f %2 R %3</translation>
    </message>
    <message>
        <source>     S: g %1 f %2 R %3</source>
        <translation>     J: g %1 f %2 R %3</translation>
    </message>
    <message>
        <source>
Spots without a group, not counted: %1</source>
        <translation>
Skvrny bez skupiny, nezapočtené: %1</translation>
    </message>
    <message>
        <source>From the header</source>
        <translation>Z hlavičky</translation>
    </message>
    <message>
        <source>No spots found on the disc</source>
        <translation>Na disku nebyly nalezeny žádné skvrny</translation>
    </message>
    <message>
        <source>Spots found: %1</source>
        <translation>Nalezené skvrny: %1</translation>
    </message>
    <message>
        <source>; left out at the limb: %1</source>
        <translation>; vynechané u okraje: %1</translation>
    </message>
    <message>
        <source>Find spots reads white-light and continuum images only; this image is </source>
        <translation>Hledání skvrn čte jen snímky v bílém světle a v kontinuu; tento snímek je </translation>
    </message>
    <message>
        <source>in EUV</source>
        <translation>v EUV</translation>
    </message>
    <message>
        <source>in the ultraviolet</source>
        <translation>v ultrafialovém oboru</translation>
    </message>
    <message>
        <source>in X-rays</source>
        <translation>v rentgenovém oboru</translation>
    </message>
    <message>
        <source>in Hα</source>
        <translation>v Hα</translation>
    </message>
    <message>
        <source>in Ca II K</source>
        <translation>v Ca II K</translation>
    </message>
    <message>
        <source>in Ca II H</source>
        <translation>v Ca II H</translation>
    </message>
    <message>
        <source>in a chromospheric line</source>
        <translation>v chromosférické čáře</translation>
    </message>
    <message>
        <source>a magnetogram</source>
        <translation>magnetogram</translation>
    </message>
    <message>
        <source>a Dopplergram</source>
        <translation>dopplerogram</translation>
    </message>
    <message>
        <source> (%1). The disc, the grid and north work on it as on any image.</source>
        <translation> (%1). Disk, síť a sever na něm fungují jako na každém snímku.</translation>
    </message>
    <message>
        <source>Type the site: latitude, longitude (degrees, east positive)[, height in metres].</source>
        <translation>Zadejte místo: zeměpisnou šířku, délku (stupně, východní kladně)[, výšku v metrech].</translation>
    </message>
    <message>
        <source>The Sun is below the horizon at the site at that time (altitude %1°).</source>
        <translation>Slunce je v tu dobu na místě pozorování pod obzorem (výška %1°).</translation>
    </message>
    <message>
        <source>North from the site waits for the time.</source>
        <translation>Sever z místa pozorování čeká na čas.</translation>
    </message>
    <message>
        <source>
Parallactic angle %1°, the Sun %2° high; site %3°, %4°, %5 m</source>
        <translation>
Paralaktický úhel %1°, Slunce %2° nad obzorem; místo %3°, %4°, %5 m</translation>
    </message>
    <message>
        <source> — from the observer&apos;s profile</source>
        <translation> — z profilu pozorovatele</translation>
    </message>
    <message>
        <source> — typed</source>
        <translation> — zadáno</translation>
    </message>
    <message>
        <source> — from %1</source>
        <translation> — z %1</translation>
    </message>
    <message>
        <source>
Low Sun: refraction flattens the disc by %1 % and turns north by %2° here (up to %3°)</source>
        <translation>
Nízké Slunce: refrakce zplošťuje disk o %1 % a stáčí sever zde o %2° (nejvýše o %3°)</translation>
    </message>
    <message>
        <source>North from the drift: %1° (%2 s apart, %3″ drifted, %4″ expected)</source>
        <translation>Sever z driftu: %1° (odstup %2 s, drift %3″, očekáváno %4″)</translation>
    </message>
    <message>
        <source> — the rate is off: the camera moved between the frames, or a time is wrong</source>
        <translation> — rychlost nesouhlasí: kamera se mezi snímky pohnula, nebo je chybný čas</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TPointerController</name>
    <message>
        <source>Select: click a spot or a limb point, drag to move it, Delete removes it</source>
        <translation>Výběr: klikněte na skvrnu nebo bod okraje, tažením ho posunete, Delete ho smaže</translation>
    </message>
    <message>
        <source>Limb points: click points on the limb, three or more</source>
        <translation>Body okraje: klikněte na okraj disku, nejméně třikrát</translation>
    </message>
    <message>
        <source>Spots: click each spot</source>
        <translation>Skvrny: klikněte na každou skvrnu</translation>
    </message>
    <message>
        <source>North-south line: now click the north end</source>
        <translation>Čára sever–jih: nyní klikněte na severní konec</translation>
    </message>
    <message>
        <source>North-south line: click the south end first, then the north end</source>
        <translation>Čára sever–jih: nejprve jižní konec, potom severní</translation>
    </message>
    <message>
        <source>Drift line: now click the later, westward point</source>
        <translation>Čára driftu: nyní klikněte na pozdější, západní bod</translation>
    </message>
    <message>
        <source>Drift line: click the earlier point first, then the later (westward) one</source>
        <translation>Čára driftu: nejprve dřívější bod, potom pozdější (západní)</translation>
    </message>
    <message>
        <source>Area: click round the spot&apos;s outline</source>
        <translation>Plocha: klikejte po obrysu skvrny</translation>
    </message>
    <message>
        <source>Area: click the next point; the first point, Enter or a double click closes, Esc cancels</source>
        <translation>Plocha: klikněte na další bod; první bod, Enter nebo dvojklik uzavře, Esc zruší</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TSearchTexts</name>
    <message>
        <source>Limb found over %1 degrees of arc, rms %2 px</source>
        <translation>Okraj nalezen na %1° oblouku, střední odchylka %2 px</translation>
    </message>
    <message>
        <source>The umbra&apos;s threshold must lie below the penumbra&apos;s.</source>
        <translation>Práh jádra musí ležet pod prahem polostínu.</translation>
    </message>
    <message>
        <source>The thresholds lie outside their ranges: the penumbra&apos;s %1-%2, the umbra&apos;s %3-%4, the smallest spot %5-%6 px.</source>
        <translation>Prahy leží mimo své rozsahy: polostín %1–%2, stín %3–%4, nejmenší skvrna %5–%6 px.</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::TSpotRows</name>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>x (px)</source>
        <translation>x (px)</translation>
    </message>
    <message>
        <source>y (px)</source>
        <translation>y (px)</translation>
    </message>
    <message>
        <source>r/R</source>
        <translation>r/R</translation>
    </message>
    <message>
        <source>Q (°)</source>
        <translation>Q (°)</translation>
    </message>
    <message>
        <source>b (°)</source>
        <translation>b (°)</translation>
    </message>
    <message>
        <source>l (°)</source>
        <translation>l (°)</translation>
    </message>
    <message>
        <source>CMD (°)</source>
        <translation>CMD (°)</translation>
    </message>
    <message>
        <source>σb (°)</source>
        <translation>σb (°)</translation>
    </message>
    <message>
        <source>σl (°)</source>
        <translation>σl (°)</translation>
    </message>
    <message>
        <source>Area (MSH)</source>
        <translation>Plocha (MSH)</translation>
    </message>
    <message>
        <source>Millionths of the hemisphere, corrected for foreshortening</source>
        <translation>Miliontiny polokoule, opravené o zkreslení perspektivou</translation>
    </message>
    <message>
        <source>Area (MSD)</source>
        <translation>Plocha (MSD)</translation>
    </message>
    <message>
        <source>Millionths of the disc, as seen</source>
        <translation>Miliontiny disku, jak je vidět</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <source>The spot&apos;s group: a new name splits it out of its group</source>
        <translation>Skupina skvrny: nový název ji ze skupiny oddělí</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>How many spots the row stands for (pores counted, not measured)</source>
        <translation>Kolik skvrn řádek představuje (póry spočítané, ne měřené)</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Třída</translation>
    </message>
    <message>
        <source>The group&apos;s McIntosh class (Zpc), as Dkc</source>
        <translation>McIntoshova třída skupiny (Zpc), např. Dkc</translation>
    </message>
    <message>
        <source>Group %1 split from group %2: spots %3 and %4, %5° apart (latitude %6°, longitude %7°)</source>
        <translation>Skupina %1 oddělena od skupiny %2: skvrny %3 a %4 jsou %5° od sebe (v šířce %6°, v délce %7°)</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Grouping thresholds</source>
        <translation>Prahy seskupování</translation>
    </message>
    <message>
        <source>Refused: </source>
        <translation>Odmítnuto: </translation>
    </message>
    <message>
        <source>Warning: </source>
        <translation>Upozornění: </translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Uložit hlášení</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Uložit obrázek</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Hlášení</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Všechny soubory</translation>
    </message>
    <message>
        <source>SVG pictures</source>
        <translation>Obrázky SVG</translation>
    </message>
    <message>
        <source>Observer&apos;s profile</source>
        <translation>Profil pozorovatele</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profily</translation>
    </message>
    <message>
        <source>Tables of the month</source>
        <translation>Tabulky měsíce</translation>
    </message>
    <message>
        <source>Saved measurements</source>
        <translation>Uložená měření</translation>
    </message>
    <message>
        <source>Monthly report</source>
        <translation>Měsíční hlášení</translation>
    </message>
    <message>
        <source>&amp;Tables...</source>
        <translation>&amp;Tabulky...</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Složka...</translation>
    </message>
    <message>
        <source>&amp;Profile...</source>
        <translation>&amp;Profil...</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Měsíc:</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Síť:</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Název souboru:</translation>
    </message>
    <message>
        <source>Problems the network would find:</source>
        <translation>Problémy, které by síť našla:</translation>
    </message>
    <message>
        <source>&amp;Save report...</source>
        <translation>&amp;Uložit hlášení...</translation>
    </message>
    <message>
        <source>Save &amp;bars...</source>
        <translation>Uložit sloupcový &amp;graf...</translation>
    </message>
    <message>
        <source>Save b&amp;utterfly...</source>
        <translation>Uložit &amp;motýlkový diagram...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32::TGroupList</name>
    <message>
        <source>Groups</source>
        <translation>Skupiny</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32::TImageView</name>
    <message>
        <source>Image</source>
        <translation>Obrázek</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32::TMainFrame</name>
    <message>
        <source>Find spots needs the disc: Find disc, or click three or more points on the limb.</source>
        <translation>Hledání skvrn potřebuje disk: Najít disk, nebo klikněte na tři či více bodů okraje.</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Měření</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>Exportovat výsledky</translation>
    </message>
    <message>
        <source>Export annotated image</source>
        <translation>Exportovat popsaný obrázek</translation>
    </message>
    <message>
        <source>North from a second image</source>
        <translation>Sever z druhého obrázku</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32::TSidePanel</name>
    <message>
        <source>The day</source>
        <translation>Den</translation>
    </message>
    <message>
        <source>Seeing:</source>
        <translation>Klid ovzduší:</translation>
    </message>
    <message>
        <source>Observer:</source>
        <translation>Pozorovatel:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Průzračnost:</translation>
    </message>
    <message>
        <source>Q:</source>
        <translation>Q:</translation>
    </message>
    <message>
        <source>Disc</source>
        <translation>Disk</translation>
    </message>
    <message>
        <source>Find disc</source>
        <translation>Najít disk</translation>
    </message>
    <message>
        <source>Clear limb points</source>
        <translation>Smazat body okraje</translation>
    </message>
    <message>
        <source>North</source>
        <translation>Sever</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Podle:</translation>
    </message>
    <message>
        <source>North-south line</source>
        <translation>Čára sever–jih</translation>
    </message>
    <message>
        <source>Drift line</source>
        <translation>Čára driftu</translation>
    </message>
    <message>
        <source>Angle typed in</source>
        <translation>Zadaný úhel</translation>
    </message>
    <message>
        <source>Angle ↺ from up:</source>
        <translation>Úhel ↺ od horního okraje:</translation>
    </message>
    <message>
        <source>Mirrored (east-west reversed)</source>
        <translation>Zrcadlově (prohozený východ a západ)</translation>
    </message>
    <message>
        <source>Find spots</source>
        <translation>Najít skvrny</translation>
    </message>
    <message>
        <source>Penumbra below:</source>
        <translation>Polostín pod:</translation>
    </message>
    <message>
        <source>Umbra below:</source>
        <translation>Jádro pod:</translation>
    </message>
    <message>
        <source>Smallest spot (px):</source>
        <translation>Nejmenší skvrna (px):</translation>
    </message>
    <message>
        <source>The Sun</source>
        <translation>Slunce</translation>
    </message>
    <message>
        <source>Time (UTC):</source>
        <translation>Čas (UTC):</translation>
    </message>
    <message>
        <source>P:</source>
        <translation>P:</translation>
    </message>
    <message>
        <source>B0:</source>
        <translation>B0:</translation>
    </message>
    <message>
        <source>L0:</source>
        <translation>L0:</translation>
    </message>
    <message>
        <source>Reduction:</source>
        <translation>Redukce:</translation>
    </message>
    <message>
        <source>Plain (as the window)</source>
        <translation>Prostá (jako okno)</translation>
    </message>
    <message>
        <source>Exact (semi-diameter)</source>
        <translation>Přesná (se zdánlivým poloměrem)</translation>
    </message>
    <message>
        <source>Uncertainty</source>
        <translation>Nejistota</translation>
    </message>
    <message>
        <source>Click σ (px):</source>
        <translation>σ kliknutí (px):</translation>
    </message>
    <message>
        <source>Drawing Ø (mm):</source>
        <translation>Ø kresby (mm):</translation>
    </message>
    <message>
        <source>photograph</source>
        <translation>fotografie</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Síť</translation>
    </message>
    <message>
        <source>Show the grid</source>
        <translation>Zobrazit síť</translation>
    </message>
    <message>
        <source>Carrington longitudes</source>
        <translation>Carringtonovy délky</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Krok:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Krytí:</translation>
    </message>
    <message>
        <source>Display (FITS)</source>
        <translation>Zobrazení (FITS)</translation>
    </message>
    <message>
        <source>Stretch:</source>
        <translation>Roztažení:</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineární</translation>
    </message>
    <message>
        <source>Logarithmic</source>
        <translation>Logaritmické</translation>
    </message>
    <message>
        <source>Black at:</source>
        <translation>Černá od:</translation>
    </message>
    <message>
        <source>White at:</source>
        <translation>Bílá od:</translation>
    </message>
    <message>
        <source>From the site (alt-azimuth mount)</source>
        <translation>Z místa pozorování (azimutální montáž)</translation>
    </message>
    <message>
        <source>Site:</source>
        <translation>Místo:</translation>
    </message>
    <message>
        <source>Zenith ↺ from up:</source>
        <translation>Zenit ↺ od horního okraje:</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32::TSpotList</name>
    <message>
        <source>Spots</source>
        <translation>Skvrny</translation>
    </message>
</context>
<context>
    <name>heliopos::measure::win32::TTemplateDialog</name>
    <message>
        <source>Drawing template</source>
        <translation>Šablona pro kresbu</translation>
    </message>
    <message>
        <source>Time (UTC):</source>
        <translation>Čas (UTC):</translation>
    </message>
    <message>
        <source>Disc diameter:</source>
        <translation>Průměr disku:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Grid step:</source>
        <translation>Krok sítě:</translation>
    </message>
    <message>
        <source>For a projection screen</source>
        <translation>Pro projekční stínítko</translation>
    </message>
    <message>
        <source>Save as SVG...</source>
        <translation>Uložit jako SVG...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Tisk...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Save drawing template</source>
        <translation>Uložit šablonu pro kresbu</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>Folder of the month&apos;s measurements</source>
        <translation>Složka s měřeními měsíce</translation>
    </message>
</context>
</TS>
