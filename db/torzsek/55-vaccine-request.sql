-- oltigeny: the quarterly vaccine request's worksheet, one row per vaccine keyed 1 to 4
-- (Pentaxim, MMR, Tetraxim, Prevenar). The request empties and fills the counts of each slot
-- (2, 3, 4, 12, 15 and 18 months, 6 years) by month of the quarter (_I, _II, _III) and the
-- quarter's need; the rows themselves are never added or removed by the program.
-- SAMPLE DATA ONLY: the vaccine names are illustrative; a practice loads its own worksheet
-- with its master-data dump.
CREATE TABLE oltigeny (
  sorszam INT NOT NULL,                 -- the row's key, 1 to 4
  OLTOANYAG VARCHAR(40) NULL,           -- the vaccine as the printout names it
  HO2_I INT NULL,
  HO2_II INT NULL,
  HO2_III INT NULL,
  HO3_I INT NULL,
  HO3_II INT NULL,
  HO3_III INT NULL,
  HO4_I INT NULL,
  HO4_II INT NULL,
  HO4_III INT NULL,
  HO12_I INT NULL,
  HO12_II INT NULL,
  HO12_III INT NULL,
  HO15_I INT NULL,
  HO15_II INT NULL,
  HO15_III INT NULL,
  HO18_I INT NULL,
  HO18_II INT NULL,
  HO18_III INT NULL,
  EV6_I INT NULL,
  EV6_II INT NULL,
  EV6_III INT NULL,
  SZUKSEGLET INT NULL,                  -- the row's need for the quarter
  PRIMARY KEY (sorszam)
);

INSERT INTO oltigeny (sorszam, OLTOANYAG) VALUES
  (1, 'Pentaxim'),
  (2, 'MMR'),
  (3, 'Tetraxim'),
  (4, 'Prevenar');
