# -*- coding: utf-8 -*-
# The modules' argument handling: the zandel-cli command lines they build,
# what they refuse before running anything, and how they read zandel-cli's
# JSON. zandel-cli itself is a stand-in that answers each command line with
# scripted output; the playbook tests run the real one.

import json
import unittest
from unittest import mock

from ansible.module_utils import basic
from ansible.module_utils.common.text.converters import to_bytes
# Ansible's own finder of collections, on ANSIBLE_COLLECTIONS_PATH, as the
# modules' imports find them when Ansible packs a module.
from ansible.plugins import loader  # noqa: F401 pylint: disable=unused-import

from ansible_collections.zandel.profiles.plugins.module_utils import zandel_cli
from ansible_collections.zandel.profiles.plugins.modules import apply as apply_module
from ansible_collections.zandel.profiles.plugins.modules import profile as profile_module

CLI = '/opt/zandel/zandel-cli'
FILE = '/home/user/ZeVA.dat'
BASE = [CLI, '--file=' + FILE]

OFFICE = dict(name='office', connection='eth0', address='10.0.0.2', mask='255.255.255.0',
              gateway='10.0.0.1', dns1='10.0.0.53', dns2='')


class Ended(Exception):
    def __init__(self, result, failed):
        super(Ended, self).__init__(result.get('msg'))
        self.result = result
        self.failed = failed


class StandInCli:
    """Answers each command (the arguments after --file) with (rc, stdout,
    stderr), by the command's first word, and keeps what ran."""

    def __init__(self, answers):
        self.answers = answers
        self.ran = []

    def __call__(self, module, args, **kwargs):
        assert args[:2] == BASE, args
        self.ran.append(args[2:])
        answer = self.answers[args[2]]
        return answer.pop(0) if isinstance(answer, list) else answer


def run(module, args, cli, check_mode=False, diff=False):
    """Runs the module's main() with the task's arguments; the result and
    whether it failed."""
    args = dict(args, cli=CLI, file=FILE, _ansible_check_mode=check_mode, _ansible_diff=diff)

    def exit_json(self, **result):
        raise Ended(result, False)

    def fail_json(self, **result):
        raise Ended(result, True)

    with mock.patch.object(basic, '_ANSIBLE_ARGS',
                           to_bytes(json.dumps({'ANSIBLE_MODULE_ARGS': args}))), \
            mock.patch.object(basic.AnsibleModule, 'exit_json', exit_json), \
            mock.patch.object(basic.AnsibleModule, 'fail_json', fail_json), \
            mock.patch.object(basic.AnsibleModule, 'run_command',
                              lambda self, command, **kwargs: cli(self, command, **kwargs)):
        try:
            module.main()
        except Ended as ended:
            return ended.result, ended.failed
    raise AssertionError('the module did not end')


def exported(*profiles):
    return (0, json.dumps([dict(p, dns2=p['dns2'] or None) for p in profiles]), '')


class SaveArguments(unittest.TestCase):

    def test_each_form_of_address_and_dns(self):
        cases = [
            (OFFICE, ['save', '--connection=eth0', '--address=10.0.0.2', '--mask=255.255.255.0',
                      '--gateway=10.0.0.1', '--dns1=10.0.0.53', '--', 'office']),
            (dict(OFFICE, gateway='', dns1='1.1.1.1', dns2='8.8.8.8'),
             ['save', '--connection=eth0', '--address=10.0.0.2', '--mask=255.255.255.0',
              '--dns1=1.1.1.1', '--dns2=8.8.8.8', '--', 'office']),
            (dict(OFFICE, address='', mask='', gateway=''),
             ['save', '--connection=eth0', '--auto-address', '--dns1=10.0.0.53', '--', 'office']),
            (dict(name='--help', connection='--file x', address='', mask='', gateway='',
                  dns1='', dns2=''),
             ['save', '--connection=--file x', '--auto-address', '--auto-dns', '--', '--help']),
        ]
        for wanted, args in cases:
            with self.subTest(wanted=wanted):
                self.assertEqual(zandel_cli.save_arguments(wanted), args)

    def test_what_zandel_cli_would_refuse_is_refused_first(self):
        cases = [
            (dict(OFFICE, connection=''), 'connection is required with state=present'),
            (dict(OFFICE, mask=''), 'address needs mask'),
            (dict(OFFICE, address=''), 'mask needs address (an empty address is automatic)'),
            (dict(OFFICE, address='', mask=''),
             'gateway needs address (an empty address is automatic)'),
            (dict(OFFICE, dns1='', dns2='10.0.0.54'),
             'dns2 needs dns1 (an empty dns1 is automatic)'),
            (dict(OFFICE, name='x' * 26), 'name is longer than the 25 bytes a profile name keeps'),
            (dict(OFFICE, name='x' * 25), None),
            (dict(OFFICE, name='사무실'), None),
        ]
        for wanted, problem in cases:
            with self.subTest(wanted=wanted):
                self.assertEqual(zandel_cli.profile_problem(wanted), problem)


class ReadingTheCliJson(unittest.TestCase):

    def test_export_nulls_are_empty_and_the_first_of_a_name_is_found(self):
        text = json.dumps([
            dict(name='a', connection='eth0', address=None, mask=None, gateway=None,
                 dns1=None, dns2=None),
            dict(name='사무실', connection='이더넷', address='10.0.0.2', mask='255.0.0.0',
                 gateway=None, dns1='10.0.0.53', dns2=None),
            dict(name='a', connection='eth1', address=None, mask=None, gateway=None,
                 dns1=None, dns2=None),
        ])
        profiles = zandel_cli.stored_profiles(text)
        self.assertEqual(zandel_cli.find_profile(profiles, 'a')['connection'], 'eth0')
        self.assertEqual(zandel_cli.find_profile(profiles, '사무실'),
                         dict(name='사무실', connection='이더넷', address='10.0.0.2',
                              mask='255.0.0.0', gateway='', dns1='10.0.0.53', dns2=''))
        self.assertIsNone(zandel_cli.find_profile(profiles, 'A'))
        with self.assertRaises(ValueError):
            zandel_cli.stored_profiles('{}')

    def test_a_plan_is_in_force_only_where_sources_and_static_values_agree(self):
        static = dict(addressSource='static', address='10.0.0.2', mask='255.255.255.0',
                      gateway='10.0.0.1', dnsSource='static', dns1='10.0.0.53', dns2='')
        dhcp = dict(addressSource='dhcp', address='', mask='', gateway='', dnsSource='dhcp',
                    dns1='', dns2='')
        leased = dict(dhcp, address='10.0.0.105', mask='255.255.255.0', gateway='10.0.0.1',
                      dns1='10.0.0.53')
        cases = [
            (static, static, True),
            (leased, dhcp, True),
            (dict(static, gateway=''), static, False),
            (dict(static, dns2='10.0.0.54'), static, False),
            (dict(static, dnsSource='dhcp'), static, False),
            (dict(leased, addressSource='unknown'), dhcp, False),
            (static, dict(static, dnsSource='dhcp', dns1='', dns2=''), False),
            (dict(static, dns1='9.9.9.9'), dict(static, dnsSource='dhcp', dns1='', dns2=''),
             False),
        ]
        for now, asked, in_force in cases:
            with self.subTest(now=now, asked=asked):
                self.assertEqual(zandel_cli.plan_in_force(dict(inForce=now, asked=asked)),
                                 in_force)

    def test_apply_prints_its_command_lines_after_a_marker(self):
        self.assertEqual(zandel_cli.command_lines(
            '> netsh -c int ip set address name="eth0" source=dhcp\nChecking.\n> netsh x\n'),
            ['netsh -c int ip set address name="eth0" source=dhcp', 'netsh x'])


class ProfileModule(unittest.TestCase):

    def test_a_new_profile_is_saved_and_read_back(self):
        cli = StandInCli(dict(export=[exported(), exported(OFFICE)], save=(0, '', 'added')))
        result, failed = run(profile_module, OFFICE, cli, diff=True)
        self.assertFalse(failed, result)
        self.assertTrue(result['changed'])
        self.assertEqual(result['profile'], OFFICE)
        self.assertEqual(result['diff']['before'], '')
        self.assertIn('gateway: 10.0.0.1\n', result['diff']['after'])
        self.assertEqual(cli.ran, [['export', '--format=json'],
                                   zandel_cli.save_arguments(OFFICE),
                                   ['export', '--format=json']])

    def test_the_same_values_run_nothing_but_the_export(self):
        cli = StandInCli(dict(export=exported(OFFICE)))
        result, failed = run(profile_module, OFFICE, cli)
        self.assertEqual((failed, result['changed']), (False, False))
        self.assertEqual(cli.ran, [['export', '--format=json']])

    def test_check_mode_changes_nothing(self):
        for args in (dict(OFFICE, gateway=''), dict(name='office', state='absent')):
            with self.subTest(args=args):
                cli = StandInCli(dict(export=exported(OFFICE)))
                result, failed = run(profile_module, args, cli, check_mode=True)
                self.assertEqual((failed, result['changed']), (False, True))
                self.assertEqual(cli.ran, [['export', '--format=json']])

    def test_absent_deletes_only_a_stored_profile(self):
        cli = StandInCli(dict(export=[exported(OFFICE), exported()], delete=(0, '', '')))
        result, failed = run(profile_module, dict(name='office', state='absent'), cli)
        self.assertEqual((failed, result['changed']), (False, True))
        self.assertEqual(cli.ran[1], ['delete', '--', 'office'])
        cli = StandInCli(dict(export=exported()))
        result, failed = run(profile_module, dict(name='office', state='absent'), cli)
        self.assertEqual((failed, result['changed'], len(cli.ran)), (False, False, 1))

    def test_a_failure_carries_zandel_clis_message_and_changes_nothing(self):
        cli = StandInCli(dict(export=exported(), save=(2, '', 'zandel-cli: bad mask.\n')))
        result, failed = run(profile_module, OFFICE, cli)
        self.assertTrue(failed)
        self.assertEqual((result['msg'], result['rc'], result['changed']),
                         ('zandel-cli: bad mask.', 2, False))

    def test_a_profile_stored_otherwise_fails(self):
        cut = dict(OFFICE, name='office')
        cli = StandInCli(dict(export=[exported(), exported(dict(cut, address='10.0.0.20'))],
                              save=(0, '', '')))
        result, failed = run(profile_module, OFFICE, cli)
        self.assertTrue(failed)
        self.assertIn('stored the profile as', result['msg'])

    def test_options_refused_before_zandel_cli_runs(self):
        cases = [
            (dict(name='office'), 'state is present but all of the following are missing: '
                                  'connection'),
            (dict(name='office', state='gone'), 'value of state must be one of: present, '
                                                'absent, got: gone'),
            (dict(OFFICE, mask=''), 'address needs mask'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                cli = StandInCli({})
                result, failed = run(profile_module, args, cli)
                self.assertTrue(failed)
                self.assertEqual(result['msg'], message)
                self.assertEqual(cli.ran, [])


def plan(now, asked, connection='eth0', commands=('netsh a', 'netsh b')):
    return (0, json.dumps(dict(connection=connection, profile='office', inForce=now, asked=asked,
                               commands=list(commands), refusal=None)), '')


STATIC = dict(addressSource='static', address='10.0.0.2', mask='255.255.255.0',
              gateway='10.0.0.1', dnsSource='static', dns1='10.0.0.53', dns2='')
DHCP = dict(addressSource='dhcp', address='10.0.0.105', mask='255.255.255.0', gateway='10.0.0.1',
            dnsSource='dhcp', dns1='10.0.0.53', dns2='')
CURRENT = (0, json.dumps(dict(connection='eth0', address='10.0.0.2', mask='255.255.255.0',
                              gateway='10.0.0.1', dns1='10.0.0.53', dns2='')), '')


class ApplyModule(unittest.TestCase):

    def test_apply_runs_after_its_dry_run_and_reads_back(self):
        cli = StandInCli(dict(apply=[plan(DHCP, STATIC), (0, '> netsh a\n> netsh b\nDone.\n', '')],
                              current=CURRENT))
        result, failed = run(apply_module, dict(name='office', connection='eth0'), cli)
        self.assertFalse(failed, result)
        self.assertEqual((result['changed'], result['trial']), (True, False))
        self.assertEqual(result['commands'], ['netsh a', 'netsh b'])
        self.assertEqual(result['stdout'], '> netsh a\n> netsh b\nDone.\n')
        self.assertEqual(result['read_back']['address'], '10.0.0.2')
        self.assertEqual(cli.ran, [
            ['apply', '--connection=eth0', '--dry-run', '--json', '--', 'office'],
            ['apply', '--connection=eth0', '--', 'office'],
            ['current', '--json', '--', 'eth0']])

    def test_a_trial_hands_its_seconds_to_zandel_cli(self):
        cli = StandInCli(dict(apply=[plan(DHCP, STATIC), (0, '> netsh a\n', '')], current=CURRENT))
        result, failed = run(apply_module, dict(name='office', try_seconds=30, confirm=False), cli)
        self.assertFalse(failed, result)
        self.assertTrue(result['trial'])
        self.assertEqual(cli.ran[1], ['apply', '--try=30', '--no-wait', '--', 'office'])

    def test_what_is_in_force_already_or_in_check_mode_runs_no_apply(self):
        for now, check_mode, changed in ((STATIC, False, False), (STATIC, True, False),
                                         (DHCP, True, True)):
            with self.subTest(now=now, check_mode=check_mode):
                cli = StandInCli(dict(apply=[plan(now, STATIC)], current=CURRENT))
                result, failed = run(apply_module, dict(name='office', try_seconds=5), cli,
                                     check_mode=check_mode)
                self.assertEqual((failed, result['changed'], result['trial']),
                                 (False, changed, False))
                self.assertEqual([ran[0] for ran in cli.ran], ['apply', 'current'])
                if changed:
                    self.assertEqual(result['commands'], ['netsh a', 'netsh b'])

    def test_a_failed_apply_fails_with_zandel_clis_message(self):
        cli = StandInCli(dict(apply=[plan(DHCP, STATIC),
                                     (1, '> netsh a\n', 'zandel-cli: The network set failed.\n')]))
        result, failed = run(apply_module, dict(name='office'), cli)
        self.assertTrue(failed)
        self.assertEqual((result['msg'], result['rc'], result['commands']),
                         ('zandel-cli: The network set failed.', 1, ['netsh a']))

    def test_a_dry_run_refusal_fails_before_anything_runs(self):
        refused = (0, json.dumps(dict(connection='eth0', profile='office', inForce=DHCP,
                                      asked=STATIC, commands=[], refusal='bad gateway')), '')
        cli = StandInCli(dict(apply=[refused]))
        result, failed = run(apply_module, dict(name='office'), cli)
        self.assertEqual((failed, result['msg'], len(cli.ran)), (True, 'bad gateway', 1))

    def test_confirm(self):
        # A waiting trial is confirmed; without one, a profile in force is
        # no change and one put back is a failure.
        cases = [
            ((0, '', ''), STATIC, False, True),
            ((1, '', 'zandel-cli: no trial apply is waiting.\n'), STATIC, False, False),
            ((1, '', 'zandel-cli: no trial apply is waiting.\n'), DHCP, True, False),
        ]
        for confirmed, now, fails, changed in cases:
            with self.subTest(confirmed=confirmed, now=now):
                cli = StandInCli(dict(confirm=confirmed, apply=[plan(now, STATIC)] * 2,
                                      current=CURRENT))
                result, failed = run(apply_module, dict(name='office', confirm=True), cli)
                self.assertEqual((failed, result['changed']), (fails, changed))
                self.assertEqual(cli.ran[0], ['confirm'])
                if fails:
                    self.assertEqual(result['msg'], 'zandel-cli: no trial apply is waiting.')

    def test_options_refused_before_zandel_cli_runs(self):
        cases = [
            (dict(name='office', try_seconds=0), 'try_seconds must be from 1 to 86400'),
            (dict(name='office', try_seconds=86401), 'try_seconds must be from 1 to 86400'),
            (dict(name='office', try_seconds=30, confirm=True),
             'try_seconds and confirm go in tasks of their own: one starts the trial, a later '
             'one confirms it'),
            (dict(try_seconds=30), 'missing required arguments: name'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                cli = StandInCli({})
                result, failed = run(apply_module, args, cli)
                self.assertTrue(failed)
                self.assertEqual(result['msg'], message)
                self.assertEqual(cli.ran, [])


if __name__ == '__main__':
    unittest.main()
