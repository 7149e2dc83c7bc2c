-- The age slots of the mandatory childhood vaccination schedule (master data), listed in
-- `sorrend` order. Codes 1, 2 (BCG), 3, 4, 5, 7, 8, 10 to 14 have fixed meanings in the
-- vaccination entry's presets.
-- SAMPLE DATA ONLY: the slot names are illustrative; a practice loads the real list with its
-- own master-data dump.
CREATE TABLE oltaskorok (
  eletkorkod INT NOT NULL,
  megnevezes VARCHAR(60) NULL,
  sorrend INT NULL,
  PRIMARY KEY (eletkorkod)
);

INSERT INTO oltaskorok (eletkorkod, megnevezes, sorrend) VALUES
  (1, 'Újszülött kor', 1),
  (2, 'BCG pótlása', 2),
  (3, '2 hónapos kor', 3),
  (4, '3 hónapos kor', 4),
  (5, '4 hónapos kor', 5),
  (14, '12 hónapos kor', 6),
  (7, '15 hónapos kor', 7),
  (8, '18 hónapos kor', 8),
  (10, '6 éves kor', 9),
  (11, '11 éves kor', 10),
  (12, '12 éves kor', 11),
  (13, '13 éves kor', 12);
