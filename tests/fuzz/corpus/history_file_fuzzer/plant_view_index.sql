--plant
CREATE VIEW shown AS SELECT name FROM players;
CREATE INDEX by_pot ON deals(pot);
CREATE TABLE notes(t TEXT);
