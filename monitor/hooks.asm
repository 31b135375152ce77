; hooks.asm: the resident hooks of INT 21h, 20h, 27h and 13h.
;
; A watched INT 21h call switches to the monitor's own stack, saves the caller's
; registers, and is passed on to DOS with the caller's registers and stack, so that DOS
; and the caller see nothing of the monitor. Only the exec and the terminate calls are
; passed on with a jump: they do not come back here (an exec returns only once the child
; has ended, perhaps after the monitor has been removed), so no frame of ours may stay on
; the stack across them. An exec is therefore recorded as pending and completed at the
; next DOS call, which tells whether the child started.
;
; A call can also never come back: DOS ends the program inside it at Ctrl-C or an Abort,
; or a layer below ends it with a terminate call. So that nothing of the monitor stays
; "in a call" then, the terminate address in the caller's PSP leads through
; program_ended_in_call for as long as a call is handled: however DOS ends the program,
; it leaves through that address, and the monitor is free again. For the same time
; INT 23h leads through ctrl_c_hook, which calls the caller's Ctrl-C handler: one that
; never returns (a shell going back to its prompt from an internal command) leaves the
; call unwound without any program end, and the next DOS call finds it so
; (settle_unwound_call); one that returns lets DOS repeat the call or end the program.

; What handle_call asks its caller to do next.
CHAIN_ON                equ 0           ; on to the previous handler, caller's registers
RETURN_TO_CALLER        equ 1           ; back to the caller with ret_* and ret_flags

; What the hook was entered by.
ENTRY_INT21             equ 0
ENTRY_INT20             equ 1
ENTRY_INT27             equ 2
ENTRY_IDLE              equ 3           ; INT 28h, DOS waiting at a console call
IDLE_INDOS              equ 0100h       ; InDOS 1, the critical-error flag clear

; Bits of `attention`: work waiting for the next DOS call.
EXEC_PENDING            equ 01h
WRITE_OUT_WANTED        equ 02h
OUTER_EXEC_PENDING      equ 04h         ; a second exec waits in outer_exec

; The monitor's own INT 21h function: AH, DX on the way in and out, and AL.
MONITOR_FUNCTION        equ 0DAh
MONITOR_SIGNATURE       equ 'VK'
MONITOR_ANSWER          equ 'MN'
MONITOR_QUERY           equ 0           ; ES = the resident's segment
MONITOR_FLUSH           equ 1           ; write out
MONITOR_REMOVE          equ 2           ; write out and unhook; AX as below
REMOVED                 equ 0
REMOVAL_REFUSED         equ 1

; ---------------------------------------------------------------------------------------
; save_registers SET, load_registers SET: every register but SS, SP and the flags into
; or from the set c_* (the caller's) or r_* (DOS's results), through CS; DS loaded last.
%macro save_registers 1
        mov [cs:%{1}ax], ax
        mov [cs:%{1}bx], bx
        mov [cs:%{1}cx], cx
        mov [cs:%{1}dx], dx
        mov [cs:%{1}si], si
        mov [cs:%{1}di], di
        mov [cs:%{1}bp], bp
        mov [cs:%{1}ds], ds
        mov [cs:%{1}es], es
%endmacro
%macro load_registers 1
        mov ax, [cs:%{1}ax]
        mov bx, [cs:%{1}bx]
        mov cx, [cs:%{1}cx]
        mov dx, [cs:%{1}dx]
        mov si, [cs:%{1}si]
        mov di, [cs:%{1}di]
        mov bp, [cs:%{1}bp]
        mov es, [cs:%{1}es]
        mov ds, [cs:%{1}ds]
%endmacro

; chain_to OLD: the handler that enter_work goes on to is the one at OLD (a far pointer).
%macro chain_to 1
        push word [cs:%1 + 2]
        pop word [cs:chain_target + 2]
        push word [cs:%1]
        pop word [cs:chain_target]
%endmacro

; int21_hook: the INT 21h handler. Calls of functions that logged_calls does not hold go
; on to DOS untouched, flags included, unless work is waiting; so do calls made while
; another is handled, unless that one was given up at a Ctrl-C (settle_unwound_call).
; Interrupts go off before anything shared is looked at, since a caller above the
; monitor may call down with them on.
int21_hook:
        pushf
        cli
        cmp byte [cs:busy], 0
        je .free
        call settle_unwound_call
        jnc .pass
.free:
        cmp byte [cs:attention], 0
        jne .work
        push ax
        push bx
        mov al, ah
        call find_logged
        pop bx
        pop ax
        jne .pass
.work:
        add sp, 2                       ; the flags pushed above; interrupts stay off
        mov byte [cs:busy], 1
        mov byte [cs:entry_kind], ENTRY_INT21
        chain_to old_int21
        jmp enter_work
.pass:
        popf
        jmp far [cs:old_int21]

; int20_hook, int27_hook: program ends that bypass INT 21h; the log is written out first.
%macro program_end_hook 3               ; label, entry kind, the previous handler
%1:
        pushf
        cli
        cmp byte [cs:busy], 0
        je .free
        call settle_unwound_call
        jnc .pass
.free:
        add sp, 2
        mov byte [cs:busy], 1
        mov byte [cs:entry_kind], %2
        chain_to %3
        jmp enter_work
.pass:
        popf
        jmp far [cs:%3]
%endmacro

        program_end_hook int20_hook, ENTRY_INT20, old_int20
        program_end_hook int27_hook, ENTRY_INT27, old_int27

; int28_hook: DOS idle at a console call. With nothing else of DOS in progress (InDOS 1,
; no critical error) the records held are written out, so that a shell waiting at its
; prompt holds nothing back; then on to the previous handler.
int28_hook:
        pushf
        cli
        cmp byte [cs:busy], 0
        jne .pass
        cmp word [cs:buffer_used], 0
        je .pass
        push ax
        push bx
        push es
        les bx, [cs:indos_flag]
        mov ax, [es:bx - 1]             ; critical-error flag, InDOS
        pop es
        pop bx
        cmp ax, IDLE_INDOS
        pop ax
        jne .pass
        add sp, 2
        mov byte [cs:busy], 1
        mov byte [cs:entry_kind], ENTRY_IDLE
        chain_to old_int28
        jmp enter_work
.pass:
        popf
        jmp far [cs:old_int28]

; settle_unwound_call: at a hook's entry while a call is being handled, interrupts off,
; on the caller's stack. When the caller's Ctrl-C handler, called from ctrl_c_hook, has
; given the call up (this call is not made from deeper on the handler's stack with the
; frame back into ctrl_c_hook still there), the monitor forgets that call: it never
; returned and adds no record. Returns: carry set when the monitor is free again (busy
; clear), clear when the call is nested and passes. Changes: flags.
settle_unwound_call:
        cmp byte [cs:in_ctrl_c], 0
        je .nested
        push ax
        push bx
        push ds
        mov ax, ss
        cmp ax, [cs:break_ss]
        jne .given_up
        mov bx, [cs:break_sp]
        sub bx, BREAK_FRAME_SIZE        ; the return address into ctrl_c_hook
        cmp sp, bx
        jae .given_up
        mov ds, ax
        cmp word [bx], ctrl_c_hook.returned
        jne .given_up
        mov ax, cs
        cmp [bx + 2], ax
        jne .given_up
        pop ds
        pop bx
        pop ax
.nested:
        clc
        ret
.given_up:
        push es
        call forget_call
        pop es
        pop ds
        pop bx
        pop ax
        stc
        ret

; forget_call: the call being handled will never return: the caller's PSP and INT 23h
; get back what guard_program_end changed, and nothing of the call stays in progress.
; Changes: BX, ES, flags.
forget_call:
        call release_program_end
        mov byte [cs:in_ctrl_c], 0
        mov byte [cs:counting], 0
        mov byte [cs:own_traffic], 0
        mov byte [cs:busy], 0
        ret

; ctrl_c_hook: INT 23h while a call is handled: DOS found a Ctrl-C inside it and calls
; this on the caller's stack with the caller's registers. Calls the caller's own handler,
; noting where (see settle_unwound_call). When that handler returns, DOS gets back
; what it returned: an IRET, to repeat the call, or a RETF that leaves the flags on
; the stack, carry set to end the program and clear to repeat. Registers pass unchanged
; both ways. A Ctrl-C that DOS finds in the handler's own calls goes to the handler
; straight: the first one's frame is the one watched.
BREAK_FRAME_SIZE        equ 6           ; the flags and far return address pushed below
ctrl_c_hook:
        cmp byte [cs:in_ctrl_c], 0
        je .first
        jmp far [cs:caller_int23]
.first:
        mov [cs:break_ss], ss
        mov [cs:break_sp], sp
        mov byte [cs:in_ctrl_c], 1
        pushf
        call far [cs:caller_int23]
.returned:
        mov byte [cs:in_ctrl_c], 0
        mov [cs:break_ax], ax
        lahf                            ; the handler's carry, for a RETF
        cmp sp, [cs:break_sp]
        je .iret
        sahf
        mov ax, [cs:break_ax]
        pop word [cs:break_flags]       ; the flags pushed above, that RETF left
        retf                            ; and DOS's own left likewise
.iret:
        mov ax, [cs:break_ax]
        iret

; enter_work: from a hook, interrupts off, busy set, the caller's interrupt frame on its
; stack. Saves the caller's registers and flags, runs handle_call on the own stack with
; the caller's program end guarded, then either goes on to chain_target or returns to
; the caller with DOS's registers and flags.
enter_work:
        save_registers c_
        mov [cs:caller_ss], ss
        mov [cs:caller_sp], sp
        mov bx, sp
        mov ax, [ss:bx + 4]             ; the flags that the INT pushed
        mov [cs:c_flags], ax
        mov ax, cs
        mov ss, ax
        mov sp, own_stack_top
        mov ds, ax
        mov es, ax
        cld
        call guard_program_end
        sti
        call handle_call
        cli
        push es
        call release_program_end
        pop es
        mov ss, [caller_ss]
        mov sp, [caller_sp]
        cmp al, RETURN_TO_CALLER
        je .return
        load_registers c_
        mov byte [cs:busy], 0
        jmp far [cs:chain_target]
.return:
        load_registers r_
        mov byte [cs:busy], 0
        push word [cs:r_flags]
        popf
        retf 2                          ; DOS's flags, not the ones the INT pushed

; call_old_dos: makes the caller's call (c_* registers and flags) on the caller's stack
; through the previous INT 21h handler. DOS runs with the trap flag clear, so that a
; debugger single-stepping the caller does not step through DOS.
; Returns: r_* as DOS left them; r_flags DOS's, with the caller's trap and interrupt
; flags. Changes: AX, BX, CX, DX, SI, DI, BP, flags.
call_old_dos:
        mov ax, [c_flags]
        and ax, ~FLAG_TRAP
        mov [dos_flags], ax
        mov [own_sp], sp
        cli
        mov ss, [caller_ss]
        mov sp, [caller_sp]
        load_registers c_
        push word [cs:dos_flags]
        popf
        pushf
        cli
        call far [cs:old_int21]
        pushf
        cli
        pop word [cs:r_flags]
        save_registers r_
        mov ax, cs
        mov ss, ax
        mov sp, [cs:own_sp]
        mov ds, ax
        mov es, ax
        cld
        sti
        mov ax, [c_flags]
        and ax, FLAG_TRAP | FLAG_INTERRUPT
        and word [r_flags], ~(FLAG_TRAP | FLAG_INTERRUPT)
        or [r_flags], ax
        ret

; guard_program_end: makes the terminate address in the current PSP lead through
; program_ended_in_call, keeping its own in guarded_exit, and INT 23h through
; ctrl_c_hook, keeping the handler in caller_int23. Interrupts off.
; Changes: AX, BX, flags.
guard_program_end:
        call get_psp
        mov [guarded_psp], bx
        push es
        mov es, bx
        mov ax, program_ended_in_call
        xchg ax, [es:PSP_TERMINATE_ADDRESS]
        mov [guarded_exit], ax
        mov ax, cs
        xchg ax, [es:PSP_TERMINATE_ADDRESS + 2]
        mov [guarded_exit + 2], ax
        mov ax, VECTOR_TABLE_SEGMENT
        mov es, ax
        mov ax, ctrl_c_hook
        xchg ax, [es:INT_CTRL_C * VECTOR_SIZE]
        mov [caller_int23], ax
        mov ax, cs
        xchg ax, [es:INT_CTRL_C * VECTOR_SIZE + 2]
        mov [caller_int23 + 2], ax
        pop es
        ret

; release_program_end: gives the guarded PSP its terminate address back, and INT 23h
; its handler. Interrupts off. Changes: BX, ES, flags.
release_program_end:
        mov es, [cs:guarded_psp]
        mov bx, [cs:guarded_exit]
        mov [es:PSP_TERMINATE_ADDRESS], bx
        mov bx, [cs:guarded_exit + 2]
        mov [es:PSP_TERMINATE_ADDRESS + 2], bx
        mov bx, VECTOR_TABLE_SEGMENT
        mov es, bx
        mov bx, [cs:caller_int23]
        mov [es:INT_CTRL_C * VECTOR_SIZE], bx
        mov bx, [cs:caller_int23 + 2]
        mov [es:INT_CTRL_C * VECTOR_SIZE + 2], bx
        ret

; program_ended_in_call: where DOS goes when it ends the guarded program inside the call
; being handled (Ctrl-C, Abort, a terminate call from below): that call never returns.
; Clears what the call had set, asks for the write-out that a program end makes, and
; goes on to the program's own terminate address. (DOS leaves this address in INT 22h
; too, until the next exec sets that vector again; INT 23h it has set from the PSP.)
; Registers and flags pass unchanged.
program_ended_in_call:
        pushf
        cli
        mov byte [cs:counting], 0
        mov byte [cs:own_traffic], 0
        mov byte [cs:in_ctrl_c], 0
        or byte [cs:attention], WRITE_OUT_WANTED
        mov byte [cs:busy], 0
        popf
        jmp far [cs:guarded_exit]

; call_dos_counted: call_old_dos with the BIOS disk hook counting for the call.
; Returns: r_*, r_flags; disk_requests, disk_moves, disk_sectors. Changes: as call_old_dos.
call_dos_counted:
        call reset_disk_counters
        mov byte [counting], 1
        call call_old_dos
        mov byte [counting], 0
        ret

; reset_disk_counters: zeroes I/O, PIO and P-sec of the call. Changes: nothing else.
reset_disk_counters:
        mov word [disk_requests], 0
        mov word [disk_moves], 0
        mov word [disk_sectors], 0
        ret

; get_psp: the current PSP, asked of DOS behind the hook.
; Returns: BX. Changes: AH, flags.
get_psp:
        mov ah, DOS_GET_PSP
        dos
        ret

; find_logged: the row of function or record code AL in logged_calls, read through CS.
; Returns: BX = the row; ZF set when there is one. Changes: flags.
find_logged:
        mov bx, logged_calls
.row:
        cmp al, [cs:bx + LOGGED_CODE]
        je .found
        add bx, LOGGED_ROW
        cmp bx, [cs:logged_end]
        jb .row
        or bx, bx                       ; not there: ZF clear
.found:
        ret

; handle_call: the work of one hooked call, on the own stack, DS = ES = CS.
; Returns: AL = CHAIN_ON or RETURN_TO_CALLER. Changes: every register but segments.
handle_call:
        call complete_exec
        cmp byte [entry_kind], ENTRY_IDLE
        je .idle
        cmp byte [entry_kind], ENTRY_INT21
        jne .program_end
        mov ax, [c_ax]
        cmp ah, DOS_TERMINATE
        je .program_end
        cmp ah, DOS_KEEP
        je .program_end
        cmp ah, DOS_EXIT
        je .program_end
        cmp ah, MONITOR_FUNCTION
        jne .not_asked
        cmp word [c_dx], MONITOR_SIGNATURE
        jne .chain
        jmp monitor_call
.not_asked:
        test byte [attention], WRITE_OUT_WANTED
        jz .log
        push ax
        call write_out_when_free
        pop ax
.log:
        cmp ah, DOS_EXEC
        jne .logged
        cmp al, EXEC_LOAD_AND_RUN
        jne .chain
        call begin_exec
        jmp .chain
.logged:
        mov al, ah
        call find_logged
        jne .chain
        mov di, bx
        call get_psp
        mov [call_psp], bx
        test byte [attention], EXEC_PENDING
        jnz .during_exec
        call [di + LOGGED_ROUTINE]
        jmp .logged_done
.during_exec:
        ; a call made while an exec loads its program: its disk work is its own
        call pause_exec_counting
        call [di + LOGGED_ROUTINE]
        call resume_exec_counting
.logged_done:
        mov al, RETURN_TO_CALLER
        ret
.program_end:
        call write_out_when_free
        jmp .chain
.idle:
        call write_out_held
.chain:
        mov al, CHAIN_ON
        ret

; monitor_call: the monitor's own function, asked by VEKMON's /S, /F and /U.
; Returns: AL = RETURN_TO_CALLER; r_* = the caller's registers with DX = MONITOR_ANSWER,
; ES = the resident's segment, AX as the request says, carry clear.
monitor_call:
        mov si, c_ax
        mov di, r_ax
        mov cx, REGISTER_WORDS
        rep movsw
        and word [r_flags], ~FLAG_CARRY
        mov word [r_dx], MONITOR_ANSWER
        mov [r_es], cs
        mov al, [c_ax]
        cmp al, MONITOR_QUERY
        je .done
        push ax
        call write_out_when_free
        pop ax
        cmp al, MONITOR_REMOVE
        jne .done
        call remove_hooks
        mov [r_ax], ax
.done:
        mov al, RETURN_TO_CALLER
        ret

; remove_hooks: gives the hooked vectors back, unless one of them no longer leads here.
; Returns: AX = REMOVED or REMOVAL_REFUSED. Changes: BX, CX, DX, SI, DI, flags.
remove_hooks:
        mov si, hooked_vectors
        mov cx, HOOKED_COUNT
.check:
        mov al, [si]
        mov ah, DOS_GET_VECTOR
        dos
        mov ax, es
        push cs
        pop es
        cmp ax, [cs:own_segment]
        jne .refused
        cmp bx, [si + 1]
        jne .refused
        add si, HOOKED_ENTRY
        loop .check
        mov si, hooked_vectors
        mov cx, HOOKED_COUNT
.restore:
        mov al, [si]
        mov di, [si + 3]
        push ds
        lds dx, [di]
        mov ah, DOS_SET_VECTOR
        dos
        pop ds
        add si, HOOKED_ENTRY
        loop .restore
        mov ax, REMOVED
        ret
.refused:
        mov ax, REMOVAL_REFUSED
        ret


; ---------------------------------------------------------------------------------------
; int13_hook: counts the sectors that BIOS disk reads and writes move while a logged
; call is in progress. The caller gets the BIOS's registers and flags. The sectors asked
; for wait on the stack, not in shared memory, so a request made at interrupt time
; while another is in progress keeps its own.
int13_hook:
        cmp byte [cs:counting], 0
        je .pass
        cmp byte [cs:own_traffic], 0
        jne .pass
        cmp ah, BIOS_READ
        je .sectors_in_al
        cmp ah, BIOS_WRITE
        je .sectors_in_al
        cmp ah, BIOS_READ_LONG
        je .sectors_in_al
        cmp ah, BIOS_WRITE_LONG
        je .sectors_in_al
        cmp ah, BIOS_EXT_READ
        je .sectors_in_packet
        cmp ah, BIOS_EXT_WRITE
        je .sectors_in_packet
.pass:
        jmp far [cs:old_int13]
.sectors_in_al:
        push ax
        push bp
        mov bp, sp
        mov byte [bp + 3], 0            ; the pushed AX: AL sectors, no AH
        pop bp
        jmp .call
.sectors_in_packet:
        push word [si + PACKET_BLOCKS]
.call:
        pushf
        call far [cs:old_int13]
        pushf
        push bp
        mov bp, sp                      ; [bp + 2] the BIOS's flags, [bp + 4] the sectors
        test byte [bp + 2], FLAG_CARRY
        jnz .counted                    ; a failed request moved nothing
        push ax
        mov ax, [bp + 4]
        or ax, ax
        jz .none
        inc word [cs:disk_moves]
        add [cs:disk_sectors], ax
.none:
        pop ax
.counted:
        inc word [cs:disk_requests]
        push word [bp + 2]
        pop word [bp + 4]               ; the flags take the sectors' place
        pop bp
        add sp, 2
        popf
        retf 2
